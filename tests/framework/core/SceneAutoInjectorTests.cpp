/*
 * Builds small dependency-injection scopes over real scenes and checks which marked components get
 * injected, started and disposed, and in what order. Components, services and dispose callbacks
 * append to one shared call log, so a single list shows the order across all of them. A test first
 * creates its scene objects, then builds a scope with the injector installed, and compares the log
 * with an expected sequence. Whatever is created after that point is expected to stay out of the
 * log. The remaining tests cover injecting an object by hand and resolving a service lazily on its
 * first read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolutionException.h"
#include "engine/di/SceneRegistration.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "framework/core/LazyResolve.h"
#include "framework/core/PerformOnDispose.h"
#include "framework/core/ResolverExtensions.h"
#include "framework/core/SceneAutoInjector.h"

namespace Quorvane::Core
{
namespace
{

using Calls = std::vector<std::string>;
namespace DI = Engine::DI;

struct CallLog
{
    Calls Entries;
    void Add(std::string entry) { Entries.push_back(std::move(entry)); }
    // Hands over the entries and leaves the log empty, so a later assertion sees only what
    // happened since. The first test relies on this: it takes thirteen start-up entries, then
    // finds just the three dispose entries.
    Calls Take() { return std::exchange(Entries, {}); }
};

// A marked view of the kind the scenes carry (buttons, counters), named by its object.
class MarkedView : public CoreComponent,
                   public IAutoInject,
                   public DI::IInjectable,
                   public DI::IInitializable,
                   public DI::IPostInitializable
{
public:
    // The resolver supplies the arguments of the construct method. The scope must therefore have
    // CallLog registered, which BuildScope does first.
    void Inject(DI::IObjectResolver& resolver) override
    {
        DI::CallConstruct(resolver, this, &MarkedView::MarkedViewConstruct);
    }
    // The bag's release shows as "Dispose:<name>", once however often Dispose is called.
    void MarkedViewConstruct(std::shared_ptr<CallLog> log)
    {
        _log = std::move(log);
        _log->Add("Construct:" + GetName());
        // The callback captures the log and the name by value and does not touch the component
        // itself. It copies from the member because the parameter has already been moved from.
        RegisterDisposable(std::make_shared<PerformOnDispose>([log = _log, name = GetName()]
                                                              { log->Add("Dispose:" + name); }));
    }
    // Reads the log without a null check, so injection has to come before start-up. The same holds
    // for PostInitialize.
    void Initialize() override { _log->Add("Initialize:" + GetName()); }
    void PostInitialize() override { _log->Add("PostInitialize:" + GetName()); }

private:
    std::shared_ptr<CallLog> _log;
};

// A marked component that is injected and started but holds nothing to dispose.
class MarkedCounter final : public Engine::Component,
                            public IAutoInject,
                            public DI::IInjectable,
                            public DI::IInitializable
{
public:
    void Inject(DI::IObjectResolver& resolver) override
    {
        DI::CallConstruct(resolver, this, &MarkedCounter::MarkedCounterConstruct);
    }
    // Registers no disposable, and the class has no PostInitialize, so a counter leaves exactly
    // two entries: Construct and Initialize.
    void MarkedCounterConstruct(std::shared_ptr<CallLog> log)
    {
        _log = std::move(log);
        _log->Add("Construct:" + GetName());
    }
    void Initialize() override { _log->Add("Initialize:" + GetName()); }

private:
    std::shared_ptr<CallLog> _log;
};

// A service of the scope, registered after the injector.
class LevelService final : public DI::IInitializable, public DI::IPostInitializable
{
public:
    using Dependencies = DI::Deps<CallLog>;
    // Receives the log through the constructor, so it writes no Construct entry and first shows up
    // in the log when it is initialised.
    explicit LevelService(std::shared_ptr<CallLog> log) : _log(std::move(log)) {}
    void Initialize() override { _log->Add("Initialize:service"); }
    void PostInitialize() override { _log->Add("PostInitialize:service"); }

private:
    std::shared_ptr<CallLog> _log;
};

class SceneAutoInjectorTest : public testing::Test
{
protected:
    // Registers the log, then runs the before callback, installs the injector, and runs the after
    // callback. The split matters because start-up follows registration order: a service added by
    // the after callback is initialised behind the scene's components. Either callback may be left
    // empty.
    std::shared_ptr<DI::IObjectResolver> BuildScope(
        Engine::SceneObject& scopeObject, const std::function<void(DI::ContainerBuilder&)>& before = {},
        const std::function<void(DI::ContainerBuilder&)>& after = {})
    {
        DI::ContainerBuilder builder;
        builder.RegisterInstance(Log);
        if (before)
        {
            before(builder);
        }
        SceneAutoInjector::Install(builder, scopeObject);
        if (after)
        {
            after(builder);
        }
        // Injection and start-up happen within this call; tests read the finished log straight
        // afterwards without stepping the runtime.
        return builder.Build();
    }

    // Declared first because the references below are initialised from it, in declaration order.
    // ScopeObject thus exists before any object a test creates, which places its children first in
    // scene order.
    Engine::Runtime Runtime;
    Engine::SceneManager& Scenes = Runtime.GetSceneManager();
    Engine::SceneObject& ScopeObject = Scenes.CreateObject("LevelScope");
    std::shared_ptr<CallLog> Log = std::make_shared<CallLog>();
};

// Expects b ahead of a although a was created earlier: b is a child of ScopeObject, which precedes
// a in the scene. All four components are constructed before the first Initialize, so one may rely
// on another being injected by then.
TEST_F(SceneAutoInjectorTest, InjectsEveryMarkedComponentOfItsSceneBeforeStartingAndDisposesInInjectionOrder)
{
    Scenes.CreateObject("a").AddComponent<MarkedView>();
    Engine::SceneObject& hidden = ScopeObject.CreateChild("b");
    hidden.AddComponent<MarkedView>();
    // An inactive object must be injected and started like the others, without being activated on
    // the way.
    hidden.SetActive(false);
    Scenes.CreateObject("c").AddComponent<MarkedCounter>();
    Scenes.CreateObject("d").AddComponent<MarkedView>();

    const auto scope =
        BuildScope(ScopeObject, {}, [](DI::ContainerBuilder& b) { b.Register<LevelService>(); });

    EXPECT_EQ(Log->Take(),
              (Calls{"Construct:b", "Construct:a", "Construct:c", "Construct:d", "Initialize:b",
                     "Initialize:a", "Initialize:c", "Initialize:d", "Initialize:service", "PostInitialize:b",
                     "PostInitialize:a", "PostInitialize:d", "PostInitialize:service"}));
    EXPECT_FALSE(hidden.IsActiveInHierarchy());

    // Only the three views registered something to release, so c has no entry here.
    scope->Dispose();
    EXPECT_EQ(Log->Take(), (Calls{"Dispose:b", "Dispose:a", "Dispose:d"}));
}

// Five views besides "own" could be picked up wrongly, but four entries, all for "own", are
// expected. The untouched views keep a null log, so starting one without injecting it would
// dereference null.
TEST_F(SceneAutoInjectorTest, LeavesOtherScenesKeptObjectsAndComponentsMadeAfterItsConstructionAlone)
{
    // A service registered before the injector: its Initialize runs after the injector was made.
    class Spawner final : public DI::IInitializable
    {
    public:
        void Initialize() override
        {
            // Runs while the scope is being built, so this view appears after the injector has
            // been made but before the build is over.
            Engine::Runtime::Current().GetSceneManager().CreateObject("late").AddComponent<MarkedView>();
        }
    };
    Scenes.CreateObject("own").AddComponent<MarkedView>();
    Engine::Scene& overlay = Scenes.CreateScene("Overlay");
    overlay.CreateObject("overlay").AddComponent<MarkedView>();
    Engine::SceneObject& kept = Scenes.CreateObject("kept");
    kept.AddComponent<MarkedView>();
    // Must come before the scope is built, since the injector is expected to pass over objects
    // that are already kept.
    Scenes.KeepAcrossSceneLoads(kept);

    const auto scope = BuildScope(ScopeObject, [](DI::ContainerBuilder& b) { b.Register<Spawner>(); });
    Scenes.CreateScene("Later").CreateObject("later").AddComponent<MarkedView>();
    scope->Dispose();

    EXPECT_EQ(Log->Take(), (Calls{"Construct:own", "Initialize:own", "PostInitialize:own", "Dispose:own"}));
}

// The kept view lives through two scene replacements, each with its own scope. It must neither be
// injected, which would log "Construct:kept", nor have its bag released, which would raise the
// counter.
TEST_F(SceneAutoInjectorTest, ComponentKeptAcrossLoadsIsNotTouchedByTwoSceneScopesInARow)
{
    Engine::SceneObject& keptObject = Scenes.CreateObject("kept");
    auto& kept = keptObject.AddComponent<MarkedView>();
    Scenes.KeepAcrossSceneLoads(keptObject);
    // Outlives the test body: the runtime destroys the kept object, releasing its bag, after it.
    const auto keptReleases = std::make_shared<int>(0);
    const auto countRelease = [keptReleases] { ++*keptReleases; };
    kept.RegisterDisposable(std::make_shared<PerformOnDispose>(countRelease));

    for (const char* sceneName : {"map", "level"})
    {
        Engine::Scene& scene = Scenes.ReplaceAllScenes(sceneName);
        Engine::SceneObject& scopeObject = scene.CreateObject("Scope");
        // Named after its scene, so the log tells the two passes apart.
        scene.CreateObject(sceneName).AddComponent<MarkedView>();
        // The scope is built and disposed in one statement, so its view's four entries are
        // complete before the frame runs.
        BuildScope(scopeObject)->Dispose();
        Runtime.Step(0.1f);
    }
    kept.RegisterDisposable(std::make_shared<PerformOnDispose>(countRelease));

    EXPECT_EQ(Log->Take(),
              (Calls{"Construct:map", "Initialize:map", "PostInitialize:map", "Dispose:map",
                     "Construct:level", "Initialize:level", "PostInitialize:level", "Dispose:level"}));
    EXPECT_EQ(*keptReleases, 0);
}

TEST_F(SceneAutoInjectorTest, ComponentTheScopeRegistersAsAnEntryPointIsInitialisedOnce)
{
    ScopeObject.CreateChild("layout").AddComponent<MarkedView>();

    // The same view is now reachable twice: as a registered entry point and as a marked component
    // in the scene.
    const auto scope = BuildScope(ScopeObject, [this](DI::ContainerBuilder& b)
                                  { DI::RegisterComponentInHierarchy<MarkedView>(b, ScopeObject); });

    // Counts two entries instead of comparing the whole list, so the order of calls and the number
    // of Construct entries are left open.
    const Calls calls = Log->Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Initialize:layout"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PostInitialize:layout"), 1);
}

// A row cloned into a list at run time: neither made by the container nor found in the scene.
class ListRow final : public DI::IInjectable, public DI::IInitializable, public DI::IPostInitializable
{
public:
    void Inject(DI::IObjectResolver& resolver) override
    {
        DI::CallConstruct(resolver, this, &ListRow::ListRowConstruct);
    }
    void ListRowConstruct(std::shared_ptr<CallLog> log)
    {
        _log = std::move(log);
        _log->Add("Construct");
    }
    void Initialize() override { _log->Add("Initialize"); }
    void PostInitialize() override { _log->Add("PostInitialize"); }

private:
    std::shared_ptr<CallLog> _log;
};

TEST_F(SceneAutoInjectorTest, InjectAndInitializeInjectsThenInitialisesThenPostInitialises)
{
    // Built before the window exists, so the injector cannot have handled it and the log holds
    // only what the two explicit calls cause.
    const auto scope = BuildScope(ScopeObject);
    ListRow row;
    // Held as a plain Engine::Component, whose type does not show the injection interfaces; they
    // have to be found on the object at run time.
    Engine::Component& window = Scenes.CreateObject("window").AddComponent<MarkedView>();

    ResolverExtensions::InjectAndInitialize(*scope, row);
    ResolverExtensions::InjectAndInitialize(*scope, window);

    EXPECT_EQ(Log->Take(), (Calls{"Construct", "Initialize", "PostInitialize", "Construct:window",
                                  "Initialize:window", "PostInitialize:window"}));
}

// Built once a first attempt has failed, like a service whose dependency is not ready yet.
class Timebar final
{
public:
    using Dependencies = DI::Deps<int>;
    explicit Timebar(std::shared_ptr<int> failuresLeft)
    {
        // The counter is a shared instance, so it survives a failed construction. Starting at 1,
        // the first attempt throws and leaves 0; the second passes and leaves -1.
        if ((*failuresLeft)-- > 0)
        {
            throw DI::ResolutionException("The timebar is not ready");
        }
    }
};

// Two services of one scope that reach each other: the state resolves the clock only when read.
class ClockService;
class VictoryState final
{
public:
    using Dependencies = DI::Deps<DI::IObjectResolver>;
    // Only hands the resolver to the two lazy members. Resolving the clock here would ask for a
    // service that itself needs this state, which is still under construction.
    explicit VictoryState(DI::IObjectResolver& resolver) : Clock(resolver), Bar(resolver) {}
    LazyResolve<ClockService> Clock;
    LazyResolve<Timebar> Bar;
};
class ClockService final
{
public:
    using Dependencies = DI::Deps<VictoryState>;
    explicit ClockService(std::shared_ptr<VictoryState> state) : State(std::move(state)) {}
    std::shared_ptr<VictoryState> State;
};

TEST(LazyResolveTest, ResolvesOnFirstReadKeepsTheInstanceAndRetriesAfterAFailedRead)
{
    Engine::Runtime runtime;
    DI::ContainerBuilder builder;
    // The number of times Timebar is to fail before it can be built.
    builder.RegisterInstance(1);
    builder.Register<Timebar>();
    builder.Register<VictoryState>();
    builder.Register<ClockService>();
    const auto scope = builder.Build();
    const auto state = scope->Resolve<VictoryState>();

    const auto clock = state->Clock.Value();
    // The clock was given the very state that is being read, so both resolutions share one
    // instance within the scope.
    EXPECT_EQ(clock->State, state);
    EXPECT_EQ(state->Clock.Value(), clock);

    // A failed read must not be remembered: the next read tries again and succeeds, and the one
    // after returns the same bar.
    EXPECT_THROW(state->Bar.Value(), DI::ResolutionException);
    const auto bar = state->Bar.Value();
    EXPECT_NE(bar, nullptr);
    EXPECT_EQ(state->Bar.Value(), bar);
}

}  // namespace
}  // namespace Quorvane::Core
