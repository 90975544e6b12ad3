/*
 * Checks the order and timing of message delivery, including handlers that change the
 * subscriptions or publish while a delivery is running. Each subscriber made by the fixture writes
 * its name and the message to one shared log, so a single comparison proves both who was called
 * and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bus/MessageBroker.h"
#include "engine/core/Exceptions.h"

namespace Engine
{
namespace
{

struct StateMessage
{
    std::string Message;
};

// Publishers and subscribers reach the broker through its two interfaces, as injected code does.
class MessageBrokerTest : public ::testing::Test
{
protected:
    // The entry is logged before the follow-up action runs, so a handler that publishes again
    // appears ahead of the deliveries it causes.
    DisposablePtr Listen(const std::string& name, std::function<void(const StateMessage&)> then = nullptr)
    {
        return subscriber.Subscribe(
            [this, name, then](const StateMessage& message)
            {
                log.push_back(name + ":" + message.Message);
                if (then)
                {
                    then(message);
                }
            });
    }

    // The broker must be declared before the two references that bind to it, since members are
    // initialised in order of declaration.
    MessageBroker<StateMessage> broker;
    IPublisher<StateMessage>& publisher = broker;
    ISubscriber<StateMessage>& subscriber = broker;
    std::vector<std::string> log;
};

TEST_F(MessageBrokerTest, DeliversSynchronouslyInOrderOfSubscriptionUntilUnsubscribed)
{
    auto a = Listen("a");
    auto b = Listen("b");
    auto c = Listen("c");

    publisher.Publish({"open"});
    EXPECT_EQ(log.size(), 3u) << "delivered before Publish returns";
    b->Dispose();
    publisher.Publish({"close"});

    EXPECT_EQ(log, (std::vector<std::string>{"a:open", "b:open", "c:open", "a:close", "c:close"}));
}

TEST_F(MessageBrokerTest, HandlersMayUnsubscribeAndPublishAgainDuringADelivery)
{
    // Both handles are declared first because the handlers capture them by reference and use them
    // during delivery, after they have been assigned.
    DisposablePtr a;
    DisposablePtr c;
    a = Listen("a",
               [&](const StateMessage& message)
               {
                   a->Dispose();
                   if (message.Message == "first")
                   {
                       publisher.Publish({"second"});
                   }
               });
    auto b = Listen("b", [&](const StateMessage&) { c->Dispose(); });
    c = Listen("c");

    // Handler a removes itself and publishes "second" from inside its own call. That inner
    // delivery skips a, reaches b, and b removes c before its turn. The outer delivery then
    // resumes with b for "first" and skips c as well, so c is never logged.
    publisher.Publish({"first"});

    EXPECT_EQ(log, (std::vector<std::string>{"a:first", "b:second", "b:first"}));
}

TEST_F(MessageBrokerTest, EmptyHandlerIsAnArgumentError)
{
    EXPECT_THROW(subscriber.Subscribe(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace Engine
