/*
 * Checks that cancelling a source reaches its token, the registered callbacks and linked sources.
 * The tests count calls as well as reading the flag, since the delicate cases are callbacks that
 * release a later registration or destroy the source while Cancel is still running. A table covers
 * linking, with the cancellation coming from either parent, from before the link or from the
 * linked source itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/tasks/Cancellation.h"

namespace Engine
{
namespace
{

TEST(CancellationTest, CancelRunsCallbacksOnceInRegistrationOrder)
{
    CancellationTokenSource source;
    const auto token = source.Token();
    std::vector<std::string> calls;
    auto first = token.Register([&] { calls.push_back("first"); });
    auto second = token.Register([&] { calls.push_back("second"); });

    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
    source.Cancel();
    source.Cancel();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(CancellationTest, ReleasedRegistrationIsNeverCalled)
{
    CancellationTokenSource source;
    int releasedBeforeCancel = 0;
    int releasedByEarlierCallback = 0;
    auto before = source.Token().Register([&] { ++releasedBeforeCancel; });
    // Declared empty so that the earlier callback can refer to it. The order of registration
    // matters: first has to run before the callback it releases.
    CancellationRegistration later;
    auto first = source.Token().Register([&] { later.Dispose(); });
    later = source.Token().Register([&] { ++releasedByEarlierCallback; });

    before.Dispose();
    source.Cancel();

    EXPECT_EQ(releasedBeforeCancel, 0);
    EXPECT_EQ(releasedByEarlierCallback, 0);
}

TEST(CancellationTest, RegisteringOnACancelledTokenRunsAtOnce)
{
    CancellationTokenSource source;
    source.Cancel();
    int calls = 0;

    // The source was cancelled before, so no later Cancel would reach this callback; Register runs
    // it itself.
    auto registration = source.Token().Register([&] { ++calls; });

    EXPECT_EQ(calls, 1);
}

TEST(CancellationTest, NoneTokenNeverCancels)
{
    const auto token = CancellationToken::None();
    int calls = 0;
    auto registration = token.Register([&] { ++calls; });

    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_EQ(calls, 0);
}

TEST(CancellationTest, LinkedSourceFollowsAnyParentButNotTheOtherWay)
{
    struct Case
    {
        const char* Name;
        int CancelParent;  // -1: cancel the linked source itself
        bool CancelBeforeLinking;
    };
    const Case cases[] = {
        {"first parent", 0, false},
        {"second parent", 1, false},
        {"parent already cancelled", 1, true},
        {"linked source itself", -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CancellationTokenSource parents[2];
        if (c.CancelBeforeLinking)
        {
            parents[c.CancelParent].Cancel();
        }
        auto linked = CancellationTokenSource::CreateLinked({parents[0].Token(), parents[1].Token()});
        int calls = 0;
        // With a parent cancelled before linking, the linked source starts out cancelled and this
        // call runs the callback; in the other cases a later Cancel does.
        auto registration = linked.Token().Register([&] { ++calls; });

        if (c.CancelParent < 0)
        {
            linked.Cancel();
        }
        else if (!c.CancelBeforeLinking)
        {
            parents[c.CancelParent].Cancel();
        }

        EXPECT_TRUE(linked.Token().IsCancellationRequested());
        EXPECT_EQ(calls, 1);
        for (int i = 0; i < 2; ++i)
        {
            // -1 matches no index, so cancelling the linked source leaves both parents untouched;
            // with 0 or 1 the other parent stays uncancelled.
            EXPECT_EQ(parents[i].IsCancellationRequested(), i == c.CancelParent);
        }
    }
}

TEST(CancellationTest, CallbackMayDestroyItsSourceDuringCancel)
{
    std::optional<CancellationTokenSource> owner(std::in_place);
    int laterCalls = 0;
    // The registrations only hold the state weakly: the owner is its only strong holder.
    auto destroyOwner = owner->Token().Register([&] { owner.reset(); });
    auto later = owner->Token().Register([&] { ++laterCalls; });

    // The first callback destroys the object whose Cancel is running. The shared state has to stay
    // alive until the last callback is done, or the second one would be lost or read from freed
    // memory.
    owner->Cancel();

    EXPECT_FALSE(owner.has_value());
    EXPECT_EQ(laterCalls, 1);
}

}  // namespace
}  // namespace Engine
