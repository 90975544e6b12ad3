#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core
{
namespace
{

// What a counting coroutine did, kept apart from its owner so it can be read after the owner
// is gone.
struct RunRecord
{
    int Frames = 0;
    bool Unwound = false;
};

// Sets the record's flag when the coroutine that holds it unwinds.
struct UnwindMark
{
    RunRecord& Record;
    ~UnwindMark() { Record.Unwound = true; }
};

// Counts frames in a coroutine of its own until its token ends it. The coroutine reaches the
// record through its owner, so touching the owner after it is gone would be a use after free
// under the sanitizers.
template <class Base>
class FrameCounter : public Base
{
public:
    Engine::Task<void> Count(Engine::CancellationToken callerToken = {})
    {
        return this->Run(
            [this](Engine::CancellationToken token) -> Engine::Task<void>
            {
                const UnwindMark mark{*Record};
                while (true)
                {
                    co_await Engine::NextFrame(token);
                    ++Record->Frames;
                }
            },
            std::move(callerToken));
    }

    std::shared_ptr<RunRecord> Record = std::make_shared<RunRecord>();
};

using CountingService = FrameCounter<CoreObject>;
using CountingView = FrameCounter<CoreComponent>;

TEST(ServiceRunTest, HoldsTheServiceAcrossFramesAndEndsAtDisposeWithoutTouchingItAfter)
{
    Engine::Runtime runtime;
    auto service = std::make_shared<CountingService>();
    const std::weak_ptr<CountingService> watched = service;
    Engine::Task<void> counting = service->Count();
    service.reset();  // the scope lets go; the coroutine still holds the service

    runtime.Step(0.1f, 3);
    const std::shared_ptr<RunRecord> record = watched.lock()->Record;
    EXPECT_EQ(record->Frames, 3);

    watched.lock()->Dispose();
    EXPECT_FALSE(record->Unwound);  // cancelled waits resume only from the loop
    runtime.Step(0.1f, 2);

    EXPECT_TRUE(record->Unwound);
    EXPECT_EQ(record->Frames, 3);
    EXPECT_EQ(counting.Status(), Engine::ETaskStatus::Canceled);
    // The ended coroutine let the service go, though its task is still held here.
    EXPECT_TRUE(watched.expired());
}

TEST(ServiceRunTest, ACallersTokenEndsTheRunAsTheServicesDoes)
{
    Engine::Runtime runtime;
    auto service = std::make_shared<CountingService>();
    Engine::CancellationTokenSource caller;
    Engine::Task<void> counting = service->Count(caller.Token());
    runtime.Step(0.1f, 2);

    caller.Cancel();
    runtime.Step(0.1f, 2);

    EXPECT_EQ(counting.Status(), Engine::ETaskStatus::Canceled);
    EXPECT_EQ(service->Record->Frames, 2);
    EXPECT_FALSE(service->IsDisposeCancellationRequested());
}

TEST(ServiceRunTest, OnADisposedServiceTheWorkEndsAtItsFirstWait)
{
    Engine::Runtime runtime;
    auto service = std::make_shared<CountingService>();
    service->Dispose();

    Engine::Task<void> counting = service->Count();

    EXPECT_EQ(counting.Status(), Engine::ETaskStatus::Canceled);
    EXPECT_TRUE(service->Record->Unwound);
    EXPECT_EQ(service->Record->Frames, 0);
}

TEST(ServiceRunTest, NeedsAServiceOwnedByASharedPointer)
{
    Engine::Runtime runtime;
    CountingService service;
    EXPECT_THROW(service.Count().Forget(), Engine::InvalidOperationException);
}

TEST(ServiceRunTest, AForgottenFailureIsLoggedOnceAndAnAwaitedOneReachesTheCaller)
{
    Engine::Runtime runtime;
    Engine::ScopedLogCapture capture;
    auto service = std::make_shared<CoreObject>();
    const auto failAfterAFrame = [](Engine::CancellationToken token) -> Engine::Task<int>
    {
        co_await Engine::NextFrame(token);
        throw std::runtime_error("the work failed");
    };

    service->Run(failAfterAFrame).Forget();
    Engine::Task<int> awaited = service->Run(failAfterAFrame);
    runtime.Step(0.1f, 3);

    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "the work failed"), 1);
    EXPECT_EQ(awaited.Status(), Engine::ETaskStatus::Faulted);
    EXPECT_THROW(awaited.GetResult(), std::runtime_error);
}

// How a component's coroutines end: its scope disposes it, or the scene destroys it.
struct ComponentEnd
{
    const char* Name;
    void (*End)(CoreComponent& view);
};

class ComponentRunTest : public testing::TestWithParam<ComponentEnd>
{
};

TEST_P(ComponentRunTest, HoldsTheComponentAcrossFramesAndEndsWithIt)
{
    Engine::Runtime runtime;
    auto& view = runtime.GetSceneManager().CreateObject("view").AddComponent<CountingView>();
    const std::shared_ptr<RunRecord> record = view.Record;
    const std::weak_ptr<Engine::Component> watched = view.shared_from_this();
    Engine::Task<void> counting = view.Count();
    runtime.Step(0.1f, 2);
    ASSERT_EQ(record->Frames, 2);

    GetParam().End(view);
    runtime.Step(0.1f, 2);
    const int framesAtTheEnd = record->Frames;
    runtime.Step(0.1f, 2);

    EXPECT_EQ(counting.Status(), Engine::ETaskStatus::Canceled);
    EXPECT_TRUE(record->Unwound);
    EXPECT_EQ(record->Frames, framesAtTheEnd);
    if (const auto held = watched.lock())
    {
        // Only its scope ended: the scene still has it.
        EXPECT_FALSE(held->IsDestroyed());
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ComponentRunTest,
                         testing::Values(ComponentEnd{"DisposedByItsScope",
                                                      [](CoreComponent& view) { view.Dispose(); }},
                                         ComponentEnd{"DestroyedWithItsObject", [](CoreComponent& view)
                                                      { Engine::Destroy(view.GetSceneObject()); }}),
                         [](const testing::TestParamInfo<ComponentEnd>& endCase)
                         { return endCase.param.Name; });

}  // namespace
}  // namespace Quorvane::Core
