/*
 * Checks how a scope injects objects and how LazyResolve puts off a lookup. A three-level window
 * hierarchy goes through Inject, where the derived levels call their base before their own
 * Construct method, and a shared CallLog records the order. The later tests count construction
 * attempts through a Gate, then let two services refer to each other with one side reading lazily.
 * Many expectations compare pointers with what the scope resolves, so they also show that a
 * registration yields one instance per scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInjectable.h"
#include "engine/di/LazyResolve.h"
#include "engine/di/ResolutionException.h"
#include "tests/engine/di/CallLog.h"

namespace Engine::DI
{
namespace
{

using Calls = std::vector<std::string>;
using Testing::AddCallLog;
using Testing::CallLog;

class AudioService
{
};
class WindowService
{
};

// Three levels, each with its own Construct method and dependencies.
class BaseWindow : public IInjectable
{
public:
    void Inject(IObjectResolver& resolver) override
    {
        CallConstruct(resolver, this, &BaseWindow::BaseWindowConstruct);
    }
    void BaseWindowConstruct(std::shared_ptr<CallLog> log, std::shared_ptr<AudioService> audio)
    {
        Log = std::move(log);
        Audio = std::move(audio);
        Log->Add("BaseWindowConstruct");
    }

    std::shared_ptr<CallLog> Log;
    std::shared_ptr<AudioService> Audio;
};

class DialogWindow : public BaseWindow
{
public:
    void Inject(IObjectResolver& resolver) override
    {
        // The base goes first because DialogWindowConstruct writes to Log, which stays null until
        // BaseWindowConstruct has set it.
        BaseWindow::Inject(resolver);
        CallConstruct(resolver, this, &DialogWindow::DialogWindowConstruct);
    }
    void DialogWindowConstruct(IObjectResolver& resolver, const std::shared_ptr<WindowService>& windows)
    {
        // Kept as a plain pointer: the window does not own the resolver and must not use it once
        // the scope is gone.
        Resolver = &resolver;
        Windows = windows;
        Log->Add("DialogWindowConstruct");
    }

    IObjectResolver* Resolver = nullptr;
    std::shared_ptr<WindowService> Windows;
};

class VictoryWindow final : public DialogWindow
{
public:
    void Inject(IObjectResolver& resolver) override
    {
        DialogWindow::Inject(resolver);
        CallConstruct(resolver, this, &VictoryWindow::VictoryWindowConstruct);
    }
    void VictoryWindowConstruct(std::shared_ptr<AudioService> audio)
    {
        // Audio was set by the base level, so this tells whether two separate Construct calls
        // received the same AudioService.
        SameAudio = audio == Audio;
        Log->Add("VictoryWindowConstruct");
    }

    bool SameAudio = false;
};

TEST(InjectionTest, InjectRunsEveryConstructOfTheHierarchyBaseFirst)
{
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<AudioService>();
    builder.Register<WindowService>();
    const auto scope = builder.Build();
    VictoryWindow window;

    // The window lives on the stack and is not registered: Inject fills an object that the scope
    // did not create.
    scope->Inject(window);

    EXPECT_EQ(log->Take(), (Calls{"BaseWindowConstruct", "DialogWindowConstruct", "VictoryWindowConstruct"}));
    EXPECT_EQ(window.Audio, scope->Resolve<AudioService>());
    EXPECT_EQ(window.Windows, scope->Resolve<WindowService>());
    EXPECT_EQ(window.Resolver, scope.get());
    EXPECT_TRUE(window.SameAudio);
}

TEST(InjectionTest, ContainerInjectsWhatItCreatesAndNamesItInAFailedInjection)
{
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<AudioService>();
    // No WindowService is registered here, yet Build succeeds: the window is not an entry point,
    // so the gap shows only when it is resolved.
    builder.Register<VictoryWindow>();
    const auto scope = builder.Build();

    try
    {
        (void)scope->Resolve<VictoryWindow>();
        FAIL() << "resolution succeeded";
    }
    catch (const ResolutionException& error)
    {
        EXPECT_STREQ(error.what(), "No registration for WindowService (while resolving VictoryWindow)");
    }

    ContainerBuilder complete;
    complete.RegisterInstance(log);
    complete.Register<AudioService>();
    complete.Register<WindowService>();
    complete.Register<VictoryWindow>();
    const auto completeScope = complete.Build();
    // Drops the "BaseWindowConstruct" entry of the failed attempt, whose base level was injected
    // before the missing WindowService stopped the next one.
    log->Take();
    const auto window = completeScope->Resolve<VictoryWindow>();
    EXPECT_EQ(log->Take(), (Calls{"BaseWindowConstruct", "DialogWindowConstruct", "VictoryWindowConstruct"}));
    EXPECT_EQ(window->Windows, completeScope->Resolve<WindowService>());
}

// Opens once the test says so; the service below cannot be built before.
struct Gate
{
    bool Open = false;
    int Attempts = 0;
};

class TimeService
{
public:
    using Dependencies = Deps<Gate>;
    explicit TimeService(std::shared_ptr<Gate> gate)
    {
        // Counted before the check, so an attempt that throws is counted too.
        ++gate->Attempts;
        if (!gate->Open)
        {
            throw ResolutionException("No registration for Clock (while resolving TimeService)");
        }
    }
};

TEST(InjectionTest, LazyResolveResolvesOnFirstReadKeepsItAndRetriesAfterAFailure)
{
    ContainerBuilder builder;
    const auto gate = std::make_shared<Gate>();
    builder.RegisterInstance(gate);
    builder.Register<TimeService>();
    const auto scope = builder.Build();
    const LazyResolve<TimeService> time(*scope);
    EXPECT_EQ(gate->Attempts, 0);

    EXPECT_THROW((void)time.Value(), ResolutionException);
    gate->Open = true;
    const auto first = time.Value();
    EXPECT_EQ(time.Value(), first);
    EXPECT_EQ(first, scope->Resolve<TimeService>());
    // One failed and one successful attempt: the second read of time and the direct Resolve both
    // reuse the instance made by the first successful read.
    EXPECT_EQ(gate->Attempts, 2);
}

// Two services of one scope that need each other: one takes the other by constructor, the other
// reads it lazily once both exist.
class PathService;
class TaskService final : public IInitializable
{
public:
    using Dependencies = Deps<IObjectResolver>;
    explicit TaskService(IObjectResolver& resolver) : Paths(resolver) {}
    // Reading Paths builds PathService, whose constructor needs this TaskService. That works here
    // because this object already exists; in the constructor the same read would close a cycle.
    void Initialize() override { PathsSeenAtInitialize = Paths.Value().get(); }

    LazyResolve<PathService> Paths;
    // Does not own the PathService, which itself holds a shared_ptr back to this object through
    // Tasks.
    PathService* PathsSeenAtInitialize = nullptr;
};

class PathService
{
public:
    using Dependencies = Deps<TaskService>;
    explicit PathService(std::shared_ptr<TaskService> tasks) : Tasks(std::move(tasks)) {}
    std::shared_ptr<TaskService> Tasks;
};

TEST(InjectionTest, LazyResolveBreaksAConstructionCycleWithoutKeepingTheScope)
{
    ContainerBuilder builder;
    builder.Register<TaskService>();
    builder.Register<PathService>();
    auto scope = builder.Build();
    const auto tasks = scope->Resolve<TaskService>();

    EXPECT_EQ(tasks->PathsSeenAtInitialize, scope->Resolve<PathService>().get());
    EXPECT_EQ(tasks->PathsSeenAtInitialize->Tasks, tasks);

    const LazyResolve<TaskService> early(*scope);
    (void)early.Value();
    // Unlike early, this one is not read before the scope is disposed, so it has no resolved value
    // to fall back on and its first read must throw.
    const LazyResolve<TaskService> late(*scope);
    scope->Dispose();
    scope.reset();
    EXPECT_THROW((void)late.Value(), InvalidOperationException);
    // Still alive through `tasks`, so a holder that resolved it before keeps reading it.
    EXPECT_EQ(early.Value(), tasks);
}

}  // namespace
}  // namespace Engine::DI
