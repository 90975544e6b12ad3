/*
 * Checks how a subject delivers to its handlers while the list of handlers changes under it.
 * Listeners write their name and value to one shared log, so an expected list reads as the order
 * of calls. Handlers dispose themselves or others, subscribe, emit again and even destroy the
 * subject in mid-emission. The last test watches when callbacks are freed, through weak pointers
 * to tokens they own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/streams/Subject.h"

namespace Engine
{
namespace
{

class SubjectTest : public ::testing::Test
{
protected:
    // Subscribes a handler that logs "<name><value>" and then runs `then`.
    DisposablePtr Listen(const std::string& name, std::function<void(int)> then = nullptr)
    {
        // name and then are captured by copy because the handler outlives this call; the log is
        // reached through the fixture.
        return subject.Subscribe(
            [this, name, then](int value)
            {
                log.push_back(name + std::to_string(value));
                if (then)
                {
                    then(value);
                }
            },
            [this, name] { log.push_back(name + " done"); });
    }

    Subject<int> subject;
    std::vector<std::string> log;
};

TEST_F(SubjectTest, DeliversInOrderOfSubscriptionUntilUnsubscribed)
{
    EXPECT_FALSE(subject.HasObservers());
    auto a = Listen("a");
    auto b = Listen("b");
    auto c = Listen("c");
    EXPECT_TRUE(subject.HasObservers());

    subject.OnNext(1);
    b->Dispose();
    b->Dispose();
    subject.OnNext(2);

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST_F(SubjectTest, CompletionEndsTheStreamAndLateSubscribersGetOnlyTheCompletion)
{
    auto early = Listen("early");
    subject.OnNext(1);
    subject.OnCompleted();
    subject.OnCompleted();
    subject.OnNext(2);
    // Gets its completion without a further OnCompleted call and leaves no observer behind.
    auto late = Listen("late");
    subject.OnNext(3);

    EXPECT_EQ(log, (std::vector<std::string>{"early1", "early done", "late done"}));
    EXPECT_FALSE(subject.HasObservers());
    EXPECT_NO_THROW(late->Dispose());
}

TEST_F(SubjectTest, HandlerMayEndItsOwnSubscription)
{
    // Declared first because the handler refers to it; it is filled when Listen returns, which is
    // before the first emission.
    DisposablePtr a;
    a = Listen("a", [&a](int) { a->Dispose(); });
    auto b = Listen("b");

    subject.OnNext(1);
    subject.OnNext(2);

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST_F(SubjectTest, SubscriptionEndedByAnotherHandlerIsNotCalledLaterInTheSameEmission)
{
    DisposablePtr b;
    auto a = Listen("a", [&b](int) { b->Dispose(); });
    b = Listen("b");
    auto c = Listen("c");

    // b is still subscribed when the emission starts, so being in the list at that point is not
    // enough: a subscription has to be alive when its turn comes.
    subject.OnNext(1);

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
}

TEST_F(SubjectTest, SubscriberAddedDuringAnEmissionHearsFromTheNextOne)
{
    DisposablePtr added;
    auto a = Listen("a",
                    [&](int)
                    {
                        if (!added)
                        {
                            added = Listen("added");
                        }
                    });
    auto b = Listen("b");

    subject.OnNext(1);
    subject.OnNext(2);

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "b2", "added2"}));
}

TEST_F(SubjectTest, HandlerMayEmitAgainInsideItsOwnNotification)
{
    auto a = Listen("a",
                    [this](int value)
                    {
                        if (value == 1)
                        {
                            subject.OnNext(2);
                        }
                    });
    auto b = Listen("b");

    // The handler of a emits 2 before b has heard 1, so b gets 2 first and then 1.
    subject.OnNext(1);

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(SubjectLifetimeTest, SubjectDestroyedByItsOwnHandlerStopsTheEmission)
{
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> log;
    auto first = subject->Subscribe(
        [&](int)
        {
            log.push_back("a");
            subject.reset();
        });
    auto second = subject->Subscribe([&](int) { log.push_back("b"); });

    // Once the first handler returns, the subject no longer exists, so the running emission may
    // not touch its members and b is not called.
    subject->OnNext(1);

    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST(SubjectLifetimeTest, CallbacksAreReleasedOnDisposeAndWhenTheSubjectIsGone)
{
    // Each token is moved into one callback, its sole owner, so an expired weak pointer means that
    // the callback itself was destroyed.
    auto disposedToken = std::make_shared<int>(0);
    auto droppedToken = std::make_shared<int>(0);
    auto chainedToken = std::make_shared<int>(0);
    std::weak_ptr<int> disposedWatch = disposedToken;
    std::weak_ptr<int> droppedWatch = droppedToken;
    std::weak_ptr<int> chainedWatch = chainedToken;
    DisposablePtr kept;
    {
        Subject<int> subject;
        kept = subject.Subscribe([token = std::move(disposedToken)](int) {});
        // Both handles are dropped on purpose: the subject alone must release what they held.
        (void)subject.Subscribe([token = std::move(droppedToken)](int) {});
        // Take's handle and its source subscription refer to each other until one of them ends.
        (void)subject.Take(2).Subscribe([token = std::move(chainedToken)](int) {});

        kept->Dispose();
        // Released at once, although both the subject and the handle still exist.
        EXPECT_TRUE(disposedWatch.expired());
        EXPECT_FALSE(droppedWatch.expired()) << "a dropped handle keeps its subscription";
    }
    EXPECT_TRUE(droppedWatch.expired());
    EXPECT_TRUE(chainedWatch.expired());
    EXPECT_NO_THROW(kept->Dispose());
}

}  // namespace
}  // namespace Engine
