/*
 * Checks which listeners a broadcast reaches when scopes are nested. The same configuration
 * registers a broker and a listener in a level scope and in its child, while a second child
 * registers nothing. Messages published through the three scopes then show, by what each listener
 * heard, which broker each publisher belongs to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/MessageBrokerRegistration.h"

namespace Engine::DI
{
namespace
{

struct StateBroadcastMessage
{
    std::string Message;
};

// Hears every broadcast of its scope from the moment it is built.
class BroadcastListener final : public IInitializable
{
public:
    using Dependencies = Deps<ISubscriber<StateBroadcastMessage>>;
    explicit BroadcastListener(std::shared_ptr<ISubscriber<StateBroadcastMessage>> subscriber)
        : _subscriber(std::move(subscriber))
    {
    }
    void Initialize() override
    {
        _subscription =
            _subscriber->Subscribe([this](const StateBroadcastMessage& m) { Heard.push_back(m.Message); });
    }

    std::vector<std::string> Heard;

private:
    std::shared_ptr<ISubscriber<StateBroadcastMessage>> _subscriber;
    // Declared last and so destroyed first, while the Heard list that the handler writes to
    // through this still exists.
    DisposablePtr _subscription;
};

TEST(MessageBrokerRegistrationTest, EachRegisteringScopeHasOneBrokerBehindBothSides)
{
    const auto configure = [](ContainerBuilder& builder)
    {
        const BusOptions options;
        RegisterMessageBroker<StateBroadcastMessage>(builder, options);
        builder.Register<BroadcastListener>();
    };
    ContainerBuilder builder;
    configure(builder);
    const auto level = builder.Build();
    const auto runner = level->CreateChild(configure);
    const auto passthrough = level->CreateChild([](ContainerBuilder&) {});

    // No one has resolved a BroadcastListener yet; they hear this because building a scope already
    // created and initialized them.
    level->Resolve<IPublisher<StateBroadcastMessage>>()->Publish({"opened"});
    runner->Resolve<IPublisher<StateBroadcastMessage>>()->Publish({"spawned"});
    passthrough->Resolve<IPublisher<StateBroadcastMessage>>()->Publish({"closed"});

    // The empty child has no broker of its own, so "closed" goes to the level's, while "spawned"
    // stays inside the runner.
    EXPECT_EQ(level->Resolve<BroadcastListener>()->Heard, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(runner->Resolve<BroadcastListener>()->Heard, (std::vector<std::string>{"spawned"}));
}

}  // namespace
}  // namespace Engine::DI
