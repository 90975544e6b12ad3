/*
 * Checks the life of a dependency scope, from build through the frame loop to disposal, by
 * comparing the ordered calls that small recording services write to a shared CallLog. A test
 * registers services in a ContainerBuilder, builds a scope, steps a Runtime where frames matter
 * and compares what Take returns with the expected list. Take also empties the log, so a later
 * comparison sees just the calls made since the previous one. Further tests cover child scopes, a
 * build that fails halfway, entry points that throw and a scope that ends itself during its own
 * tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolutionException.h"
#include "tests/engine/di/CallLog.h"

namespace Engine::DI
{
namespace
{

using Calls = std::vector<std::string>;
using Testing::AddCallLog;
using Testing::CallLog;

// Writes "<Name>.<call>" for its construction and for every entry point it implements.
class Recorder
{
public:
    // The log and the name are members of this base, so both are ready before the body writes
    // "created". The entry therefore appears before the derived constructor's own body runs, and a
    // service whose dependencies cannot be resolved leaves no entry at all.
    Recorder(std::shared_ptr<CallLog> log, std::string name) : _log(std::move(log)), _name(std::move(name))
    {
        Record("created");
    }
    virtual ~Recorder() = default;

protected:
    void Record(const std::string& call) { _log->Add(_name + "." + call); }

private:
    std::shared_ptr<CallLog> _log;
    std::string _name;
};

// Implements all the entry point interfaces used in these tests, so its entries show the complete
// sequence of phases for a single object.
class FullService final : public Recorder,
                          public IInitializable,
                          public IPostInitializable,
                          public IStartable,
                          public ITickable,
                          public ILateTickable,
                          public IDisposable
{
public:
    using Dependencies = Deps<CallLog>;
    explicit FullService(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "Full") {}
    void Initialize() override { Record("Initialize"); }
    void PostInitialize() override { Record("PostInitialize"); }
    void Start() override { Record("Start"); }
    void Tick() override { Record("Tick"); }
    void LateTick() override { Record("LateTick"); }
    void Dispose() override { Record("Dispose"); }
};

// Has no PostInitialize, Start or LateTick. Next to FullService it shows that a phase visits just
// the services that implement it.
class TickingService final : public Recorder, public IInitializable, public ITickable, public IDisposable
{
public:
    using Dependencies = Deps<CallLog>;
    explicit TickingService(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "Ticking") {}
    void Initialize() override { Record("Initialize"); }
    void Tick() override { Record("Tick"); }
    void Dispose() override { Record("Dispose"); }
};

// Not an entry point: created on first resolution, still disposed with its scope.
class LazyService final : public Recorder, public IDisposable
{
public:
    using Dependencies = Deps<CallLog>;
    explicit LazyService(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "Lazy") {}
    void Dispose() override { Record("Dispose"); }
};

// An entry point registered as itself only: the scope neither creates it at build nor drives it.
class SelfOnlyService final : public Recorder, public IInitializable, public ITickable, public IDisposable
{
public:
    using Dependencies = Deps<CallLog>;
    explicit SelfOnlyService(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "SelfOnly") {}
    void Initialize() override { Record("Initialize"); }
    void Tick() override { Record("Tick"); }
    void Dispose() override { Record("Dispose"); }
};

// Registers four kinds of service in a fixed order and follows them through build, two frames and
// disposal. The order of registration decides the order inside a phase, and a phase finishes for
// all its services before the next one begins.
TEST(ScopeLifecycleTest, EntryPointsRunInRegistrationOrderPhaseByPhase)
{
    Runtime runtime;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<FullService>();
    builder.Register<LazyService>();
    builder.Register<TickingService>();
    builder.Register<SelfOnlyService>().AsSelfOnly();
    // The callback logs a different text depending on IsBuilt, so the expected "built" proves two
    // things at once: the callback runs after PostInitialize, and the scope already counts as
    // built by then.
    builder.RegisterBuildCallback([&](IObjectResolver& scope)
                                  { log->Add(scope.IsBuilt() ? "built" : "callback before build"); });
    builder.RegisterDisposeCallback([&] { log->Add("scope disposed"); });
    const auto scope = builder.Build();

    // Both constructors come before the first Initialize, so an entry point may rely on the others
    // existing when it is initialised. LazyService and SelfOnlyService leave no entry because
    // nothing has resolved them yet.
    EXPECT_EQ(log->Take(), (Calls{"Full.created", "Ticking.created", "Full.Initialize", "Ticking.Initialize",
                                  "Full.PostInitialize", "built"}));
    // Start belongs to the first frame after the build and precedes the first Tick. The second
    // step below no longer contains it.
    runtime.Step(0.1f);
    EXPECT_EQ(log->Take(), (Calls{"Full.Start", "Full.Tick", "Ticking.Tick", "Full.LateTick"}));
    (void)scope->Resolve<SelfOnlyService>();
    (void)scope->Resolve<LazyService>();
    // The two resolves above create their objects on the spot, in the order asked. SelfOnlyService
    // still gets neither Initialize nor Tick afterwards, since its registration hides those
    // interfaces from the scope.
    runtime.Step(0.1f);
    EXPECT_EQ(log->Take(),
              (Calls{"SelfOnly.created", "Lazy.created", "Full.Tick", "Ticking.Tick", "Full.LateTick"}));

    scope->Dispose();
    // Disposal reverses the order of creation, not of registration. Creation went Full, Ticking,
    // SelfOnly, Lazy, so Lazy goes first although it was registered second. The dispose callback
    // runs after the last service.
    EXPECT_EQ(log->Take(), (Calls{"Lazy.Dispose", "SelfOnly.Dispose", "Ticking.Dispose", "Full.Dispose",
                                  "scope disposed"}));
    // A disposed scope has left the loop, so this frame reaches none of its services, and the
    // second Dispose is a no-op that repeats neither the services' Dispose nor the callback.
    runtime.Step(0.1f);
    scope->Dispose();
    EXPECT_TRUE(log->Take().empty());
    EXPECT_FALSE(scope->IsBuilt());
    EXPECT_THROW((void)scope->Resolve<FullService>(), InvalidOperationException);
}

// RunsInitialize and RunsPostInitialize answer for one particular object, not for its type. Code
// that receives an object can use them to tell whether the scope makes those calls itself.
TEST(ScopeLifecycleTest, TellsWhichObjectsItStartsItself)
{
    Runtime runtime;
    ContainerBuilder builder;
    AddCallLog(builder);
    builder.Register<FullService>();
    builder.Register<SelfOnlyService>().AsSelfOnly();
    const auto scope = builder.Build();
    auto log = scope->Resolve<CallLog>();
    // Same type as the registered service but constructed by hand, so the scope does not know this
    // instance and must answer false for it.
    FullService outsider(log);

    const auto full = scope->Resolve<FullService>();
    const auto selfOnly = scope->Resolve<SelfOnlyService>();
    EXPECT_TRUE(scope->RunsInitialize(*full));
    EXPECT_TRUE(scope->RunsPostInitialize(*full));
    // The scope created this object and its class implements IInitializable, yet the answer is
    // false because it was registered as itself only.
    EXPECT_FALSE(scope->RunsInitialize(*selfOnly));
    EXPECT_FALSE(scope->RunsInitialize(outsider));
    EXPECT_FALSE(scope->RunsPostInitialize(outsider));
}

// A child scope is created from inside an Update handler, while the loop is already running a
// frame. Its build calls happen immediately, but its loop calls have to wait for the next frame.
TEST(ScopeLifecycleTest, ScopeBuiltDuringAFrameStartsAndTicksFromTheNextFrame)
{
    Runtime runtime;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    const auto root = builder.Build();
    std::shared_ptr<IObjectResolver> child;
    auto buildOnce = runtime.GetLoop().AddHandler(
        EPhase::Update,
        [&]
        {
            // The handler runs in both frames. Without this check the second one would replace the
            // child with a freshly built scope and log another creation.
            if (!child)
            {
                child = root->CreateChild([](ContainerBuilder& b) { b.Register<FullService>(); });
            }
        });

    runtime.Step(0.1f);
    // No Start or Tick appears here, although the scope was complete before the frame ended. A
    // scope built mid-frame thus never gets a partial first frame, such as a LateTick without its
    // Tick.
    EXPECT_EQ(log->Take(), (Calls{"Full.created", "Full.Initialize", "Full.PostInitialize"}));
    runtime.Step(0.1f);
    EXPECT_EQ(log->Take(), (Calls{"Full.Start", "Full.Tick", "Full.LateTick"}));
}

class ParentService final : public Recorder, public IDisposable
{
public:
    using Dependencies = Deps<CallLog>;
    explicit ParentService(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "Parent") {}
    void Dispose() override { Record("Dispose"); }
};

// Depends on a service that is registered in the parent scope alone, and keeps the pointer public
// so that a test can compare it with the parent's instance.
class ChildService final : public Recorder, public IInitializable, public IDisposable
{
public:
    using Dependencies = Deps<CallLog, ParentService>;
    // The parameters follow the order of the types in Dependencies: first the log, then the parent
    // service.
    ChildService(std::shared_ptr<CallLog> log, std::shared_ptr<ParentService> parent)
        : Recorder(std::move(log), "Child")
        , Parent(std::move(parent))
    {
    }
    void Initialize() override { Record("Initialize"); }
    void Dispose() override { Record("Dispose"); }
    std::shared_ptr<ParentService> Parent;
};

// Has one implementation for the root and one for the child, so comparing pointers tells which
// scope supplied the storage.
class IStorage
{
public:
    virtual ~IStorage() = default;
};
class RootStorage final : public IStorage
{
};
class ChildStorage final : public IStorage
{
};

// Registered in the root: built there with the root's storage, whichever scope asks first.
class StorageUser
{
public:
    using Dependencies = Deps<IStorage>;
    explicit StorageUser(std::shared_ptr<IStorage> storage) : Storage(std::move(storage)) {}
    std::shared_ptr<IStorage> Storage;
};

// Lookups go from child to parent and never the other way, and an object is built with the
// registrations of the scope that holds its own registration. Disposal runs from the child to the
// parent.
TEST(ScopeLifecycleTest, ChildScopeResolvesUpwardsAndIsDisposedBeforeItsParent)
{
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<ParentService>();
    builder.Register<RootStorage>().As<IStorage>();
    builder.Register<StorageUser>();
    const auto root = builder.Build();
    const auto child = root->CreateChild(
        [](ContainerBuilder& b)
        {
            b.Register<ChildService>();
            b.Register<ChildStorage>().As<IStorage>();
        });

    EXPECT_TRUE(child->IsBuilt());
    // Equal pointers mean that the child reused the root's single instance instead of creating its
    // own.
    EXPECT_EQ(child->Resolve<ChildService>()->Parent, root->Resolve<ParentService>());
    // The root cannot see what its child registered. TryResolve reports this with null, where
    // Resolve would throw.
    EXPECT_EQ(root->TryResolve<ChildService>(), nullptr);
    // The request comes through the child, which has its own IStorage, but StorageUser is
    // registered in the root and so receives the root's storage. Otherwise a shared object would
    // depend on which child happened to ask first.
    EXPECT_EQ(child->Resolve<StorageUser>()->Storage, root->Resolve<IStorage>());
    EXPECT_NE(child->Resolve<IStorage>(), root->Resolve<IStorage>());
    // A scope resolves IObjectResolver to itself, so a service in the child receives the child and
    // not the root.
    EXPECT_EQ(child->Resolve<IObjectResolver>(), child);

    // Drops the creation and initialisation entries, leaving just the disposal for the next
    // comparison.
    log->Take();
    // Disposing the root takes its children along, and they go first because ChildService still
    // holds and may use ParentService.
    root->Dispose();
    EXPECT_EQ(log->Take(), (Calls{"Child.Dispose", "Parent.Dispose"}));
    EXPECT_TRUE(child->IsDisposed());
    EXPECT_THROW((void)root->CreateChild([](ContainerBuilder&) {}), InvalidOperationException);
}

// Not registered in any scope of these tests, so a service that depends on it cannot be created.
class MissingDependency
{
public:
    virtual ~MissingDependency() = default;
};

class BrokenService final : public Recorder, public IInitializable
{
public:
    using Dependencies = Deps<CallLog, MissingDependency>;
    BrokenService(std::shared_ptr<CallLog> log, std::shared_ptr<MissingDependency>)
        : Recorder(std::move(log), "Broken")
    {
    }
    void Initialize() override { Record("Initialize"); }
};

// The child fails while its entry points are being created. The services that already exist must
// be disposed, the exception must reach the caller, and the loop must keep nothing of the
// unfinished scope.
TEST(ScopeLifecycleTest, FailedBuildDisposesWhatItCreatedAndLeavesNoScopeBehind)
{
    Runtime runtime;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    const auto root = builder.Build();

    EXPECT_THROW((void)root->CreateChild(
                     [&](ContainerBuilder& b)
                     {
                         // Registered before BrokenService so that one object already exists when
                         // the failure comes. In the reverse order there would be nothing to
                         // dispose.
                         b.Register<TickingService>();
                         b.Register<BrokenService>();
                         b.RegisterBuildCallback([&](IObjectResolver&) { log->Add("built"); });
                         b.RegisterDisposeCallback([&] { log->Add("scope disposed"); });
                     }),
                 ResolutionException);
    // Ticking.Initialize is absent because initialisation starts after all entry points are
    // created. Neither callback ran either: the scope was never built, so it is not announced as
    // disposed.
    EXPECT_EQ(log->Take(), (Calls{"Ticking.created", "Ticking.Dispose"}));
    // If the failed scope had stayed registered with the loop, this frame would log a tick.
    runtime.Step(0.1f);
    EXPECT_TRUE(log->Take().empty());
}

class FailingDispose final : public IDisposable
{
public:
    void Dispose() override { throw std::runtime_error("broken teardown"); }
};

// An exception from one Dispose is caught and logged with the type name and message, and disposal
// goes on with the remaining objects.
TEST(ScopeLifecycleTest, AFailingDisposeIsLoggedAndTheOthersStillRun)
{
    ScopedLogCapture capture;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<LazyService>();
    builder.Register<FailingDispose>();
    const auto scope = builder.Build();
    (void)scope->Resolve<LazyService>();
    (void)scope->Resolve<FailingDispose>();

    // LazyService was resolved first, so reverse order disposes FailingDispose before it. The
    // Lazy.Dispose entry therefore proves that disposal continued past the exception.
    scope->Dispose();
    EXPECT_TRUE(capture->Contains(ELogLevel::Error, "Dispose of FailingDispose failed: broken teardown"));
    EXPECT_EQ(log->Take(), (Calls{"Lazy.created", "Lazy.Dispose"}));
}

// Fails in every entry point the loop runs.
class ThrowingEntryPoint final : public IStartable, public ITickable, public ILateTickable
{
public:
    void Start() override { throw std::runtime_error("start broke"); }
    void Tick() override { throw std::runtime_error("tick broke"); }
    void LateTick() override { throw std::runtime_error("late tick broke"); }
};

// Its work is cancelled every frame: not an error.
class CancelledTick final : public ITickable
{
public:
    void Tick() override { throw OperationCanceledException(); }
};

// The failing services are registered between two healthy ones, so a phase that stopped at an
// exception would lose the FullService entries.
TEST(ScopeLifecycleTest, AThrowingEntryPointIsLoggedWithItsTypeAndTheOthersOfItsPhaseStillRun)
{
    ScopedLogCapture capture;
    Runtime runtime;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<TickingService>();
    builder.Register<ThrowingEntryPoint>();
    builder.Register<CancelledTick>();
    builder.Register<FullService>();
    const auto scope = builder.Build();
    log->Take();

    runtime.Step(0.1f);
    runtime.Step(0.1f);
    // Two frames in one list. Full.Start comes first because TickingService has no Start, and it
    // is absent from the second frame.
    EXPECT_EQ(log->Take(), (Calls{"Full.Start", "Ticking.Tick", "Full.Tick", "Full.LateTick", "Ticking.Tick",
                                  "Full.Tick", "Full.LateTick"}));
    // Five errors for two frames: Start fails once and is not retried, while Tick and LateTick
    // fail in both. A failed Start does not exclude the service from ticking, and CancelledTick
    // adds no message because a cancellation is not reported as an error.
    EXPECT_EQ(capture->Messages(ELogLevel::Error),
              (Calls{"Start of ThrowingEntryPoint failed: start broke",
                     "Tick of ThrowingEntryPoint failed: tick broke",
                     "LateTick of ThrowingEntryPoint failed: late tick broke",
                     "Tick of ThrowingEntryPoint failed: tick broke",
                     "LateTick of ThrowingEntryPoint failed: late tick broke"}));
}

// Disposes its own scope from its Tick: the scope's loop work must stop cleanly mid-iteration.
class SelfEndingService final : public ITickable
{
public:
    using Dependencies = Deps<CallLog, IObjectResolver>;
    // Takes the scope by reference rather than by shared pointer, so the service does not keep
    // alive the scope that owns it.
    SelfEndingService(std::shared_ptr<CallLog> log, IObjectResolver& scope)
        : _log(std::move(log))
        , _scope(scope)
    {
    }
    void Tick() override
    {
        // Written before Dispose, so the log shows the tick ahead of the disposal it causes.
        _log->Add("SelfEnding.Tick");
        _scope.Dispose();
    }

private:
    std::shared_ptr<CallLog> _log;
    IObjectResolver& _scope;
};

// The scope is disposed while the loop is still going through its tickables. The rest of that
// iteration must be skipped, not run on disposed services.
TEST(ScopeLifecycleTest, ScopeDisposedFromItsOwnTickStopsAtOnce)
{
    Runtime runtime;
    ContainerBuilder builder;
    const auto log = AddCallLog(builder);
    builder.Register<SelfEndingService>();
    // Registered second, so its Tick would be the next call in the same phase. The expected list
    // holds its Dispose but no Tick.
    builder.Register<TickingService>();
    auto scope = builder.Build();
    log->Take();

    runtime.Step(0.1f);
    EXPECT_EQ(log->Take(), (Calls{"SelfEnding.Tick", "Ticking.Dispose"}));
    // Gives up the test's own pointer before another frame, which must neither call into the scope
    // nor log anything.
    scope.reset();
    runtime.Step(0.1f);
    EXPECT_TRUE(log->Take().empty());
}

}  // namespace
}  // namespace Engine::DI
