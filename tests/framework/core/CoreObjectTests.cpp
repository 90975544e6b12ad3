/*
 * Checks how services and components release what was registered with them, and when their
 * cancellation tokens fire. Items write into a shared call list whether a token was already
 * cancelled at the moment of release, so one list shows both the order and the number of releases.
 * A service releases its bag first and cancels afterwards. A component's token follows its
 * destruction and not its disposal, so the order there depends on which comes first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/CoreObject.h"
#include "framework/core/PerformOnDispose.h"

namespace Quorvane::Core
{
namespace
{

using Calls = std::vector<std::string>;

// An item that writes its name, and whether `token` was already cancelled, on every Dispose.
Engine::DisposablePtr Item(Calls& calls, const std::string& name, Engine::CancellationToken token = {})
{
    // The token is asked when the item is disposed, not when it is made. The list is held by
    // reference and has to outlive the item; without a token the entry reads ":live".
    return std::make_shared<PerformOnDispose>(
        [&calls, name, token]
        { calls.push_back(name + (token.IsCancellationRequested() ? ":cancelled" : ":live")); });
}

Engine::Task<void> WaitLong(Engine::CancellationToken token)
{
    // The delay is far longer than a test steps, so only cancellation can end it.
    co_await Engine::Delay(1000.0f, token);
}

// The items would write again if they were disposed twice, so the list also proves that the second
// Dispose releases nothing.
TEST(CoreObjectTest, DisposeReleasesTheBagInOrderThenCancelsTheTokenOnce)
{
    CoreObject service;
    const auto token = service.GetDisposeCancellationToken();
    Calls calls;
    service.RegisterDisposable(Item(calls, "a", token));
    service.Disposables.Add(Item(calls, "b", token));
    const auto registration = token.Register([&calls] { calls.push_back("token"); });
    EXPECT_FALSE(service.IsDisposeCancellationRequested());

    service.Dispose();
    service.Dispose();

    EXPECT_EQ(calls, (Calls{"a:live", "b:live", "token"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(service.IsDisposeCancellationRequested());
}

TEST(CoreObjectTest, ThrowingItemIsLoggedAndTheRestAreReleasedAndTheTokenStillCancelled)
{
    Engine::Runtime runtime;
    Engine::ScopedLogCapture capture;
    CoreObject service;
    Calls calls;
    service.RegisterDisposable(Item(calls, "a"));
    service.RegisterDisposable(
        std::make_shared<PerformOnDispose>([] { throw std::runtime_error("release failed"); }));
    service.RegisterDisposable(Item(calls, "c"));
    auto wait = WaitLong(service.GetDisposeCancellationToken());

    EXPECT_NO_THROW(service.Dispose());
    // The cancelled wait resumes only from the loop, so a frame has to run before its status is
    // read.
    runtime.Step(0.1f);

    // The item registered after the throwing one is still released; the exception ends up in the
    // log and not with the caller of Dispose.
    EXPECT_EQ(calls, (Calls{"a:live", "c:live"}));
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "release failed"), 1);
    EXPECT_TRUE(service.IsDisposeCancellationRequested());
    EXPECT_EQ(wait.Status(), Engine::ETaskStatus::Canceled);
}

class CoreComponentTest : public testing::Test
{
protected:
    // Declared first because members are initialised in order, and Object and View are both
    // created from it.
    Engine::Runtime Runtime;
    Engine::SceneObject& Object = Runtime.GetSceneManager().CreateObject("view");
    CoreComponent& View = Object.AddComponent<CoreComponent>();
    Calls Log;
};

// Once the owner is disposed nothing would release a late item, so it is released on registration
// and not kept. A null item is refused even then.
TEST_F(CoreComponentTest, RegisterDisposableAfterDisposeDisposesAtOnceAndNullIsRejected)
{
    CoreObject service;
    service.Dispose();
    View.Dispose();

    service.RegisterDisposable(Item(Log, "service"));
    View.RegisterDisposable(Item(Log, "view"));

    EXPECT_EQ(Log, (Calls{"service:live", "view:live"}));
    EXPECT_THROW(service.RegisterDisposable(nullptr), Engine::ArgumentNullException);
    EXPECT_THROW(View.RegisterDisposable(nullptr), Engine::ArgumentNullException);
}

// Dispose empties the component's bag but leaves the destroy token alone, so the item reads
// ":live". The later destruction cancels the token and finds nothing left to release.
TEST_F(CoreComponentTest, DisposedByItsOwnerThenDestroyedReleasesTheBagOnceAndCancelsOnlyAtDestruction)
{
    const auto token = View.GetDestroyCancellationToken();
    View.RegisterDisposable(Item(Log, "bag", token));

    View.Dispose();
    EXPECT_FALSE(token.IsCancellationRequested());
    Engine::Destroy(Object);
    Runtime.Step(0.1f);

    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(Log, (Calls{"bag:live"}));
}

// With no earlier Dispose, destruction itself releases the bag, and items already see the token
// cancelled. This is the reverse of a service's order.
TEST_F(CoreComponentTest, DestroyedWithoutDisposeCancelsTheTokenBeforeReleasingTheBag)
{
    const auto token = View.GetDestroyCancellationToken();
    View.RegisterDisposable(Item(Log, "bag", token));

    Engine::Destroy(Object);
    Runtime.Step(0.1f);

    EXPECT_EQ(Log, (Calls{"bag:cancelled"}));
}

// The handle keeps no record of having run, so releasing it just once is up to whatever owns it.
TEST(PerformOnDisposeTest, RunsItsActionOnEveryDispose)
{
    int runs = 0;
    PerformOnDispose handle([&runs] { ++runs; });

    handle.Dispose();
    handle.Dispose();

    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace Quorvane::Core
