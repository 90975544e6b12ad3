/*
 * Checks that destruction happens in two stages. Destroy marks its target at once, which empties
 * references and hides it from queries, while OnDisable, OnDestroy and the release wait for the
 * end of the frame that the next Step runs. The tests apply this to object trees, single
 * components, unloaded scenes and the end of the runtime. Expected journal lines therefore stay
 * empty between a Destroy and the following Step, except where DestroyImmediate runs the hooks
 * inside the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace Engine
{
namespace
{

using Lines = std::vector<std::string>;
using Testing::Journal;
using Testing::Recorder;
using Testing::Ticker;

// Has no tie to Component, so a Ref<IWorker> shows that a component can be tracked through a plain
// interface.
class IWorker
{
public:
    virtual ~IWorker() = default;
};

// Inherits from both sides, so one component can be referenced by its own type, as a Component and
// as an IWorker, and those references must all empty together.
class Worker final : public Testing::Recorder, public IWorker
{
public:
    using Recorder::Recorder;
};

class DestructionTest : public Testing::JournalSceneTest
{
};

TEST_F(DestructionTest, DestroyMarksAtOnceAndReleasesAtTheEndOfTheFrame)
{
    auto& parent = scenes.CreateObject("parent");
    parent.AddComponent<Ticker>(journal, "parent");
    auto& child = parent.CreateChild("child");
    auto& worker = child.AddComponent<Worker>(journal, "child");
    auto& sleeping = child.CreateChild("sleeping");
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>(journal, "sleeping");
    Step();
    journal.Take();

    Ref<SceneObject> parentRef(&parent);
    Ref<SceneObject> childRef(&child);
    Ref<Worker> workerRef(&worker);
    Ref<IWorker> interfaceRef(static_cast<IWorker*>(&worker));
    const Ref<Component> baseRef = workerRef;
    // A strong pointer keeps the child's memory past the end of the frame, which the reads at the
    // end of this test depend on. It does not stop the child from being destroyed: the Refs empty
    // all the same.
    std::shared_ptr<SceneObject> held = childRef.Lock();
    EXPECT_TRUE(interfaceRef);
    EXPECT_EQ(baseRef, Ref<Component>(&worker));

    // Marking covers the whole subtree, so the child and its worker count as destroyed without a
    // call of their own.
    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(workerRef.Get(), nullptr);
    EXPECT_FALSE(interfaceRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(workerRef.Lock(), nullptr);
    // The two pointed to different objects, but both now read as null and so compare equal.
    EXPECT_EQ(parentRef, childRef);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(worker.IsDestroyed());
    EXPECT_TRUE(scenes.GetActiveScene().GetRootObjects().empty());
    EXPECT_TRUE(scenes.FindObjectsOfType<Recorder>(true).empty());
    EXPECT_EQ(child.GetComponent<Worker>(), nullptr);
    EXPECT_TRUE(journal.Take().empty());
    // Destroying something already marked has no effect. The child was marked through its parent,
    // and the next Step still records one set of hooks for each.
    Destroy(parent);
    Destroy(child);

    // Hooks run once, depth-first: the object before its children; the never-active one included.
    Step();
    // The component on the sleeping object was never enabled, so it gets OnDestroy without an
    // OnDisable before it.
    EXPECT_EQ(journal.Take(), (Lines{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                     "child.OnDestroy", "sleeping.OnDestroy"}));
    Step();
    EXPECT_TRUE(journal.Take().empty());

    // The held object stays readable, outside any scene.
    EXPECT_EQ(held->GetName(), "child");
    EXPECT_EQ(held->GetScene(), nullptr);
    EXPECT_EQ(held->GetParent(), nullptr);
    // Once out of its scene, an object refuses new children and components by throwing instead of
    // attaching them to a dead tree.
    EXPECT_THROW(held->CreateChild("late"), InvalidOperationException);
    EXPECT_THROW(held->AddComponent<Recorder>(journal, "late"), InvalidOperationException);
}

TEST_F(DestructionTest, ChildDestroyedBeforeItsParentAndDestroyFromAHook)
{
    auto& parent = scenes.CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    auto& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "child");
    auto& bystander = scenes.CreateObject("bystander");
    bystander.AddComponent<Recorder>(journal, "bystander");

    class Chain final : public Component
    {
    public:
        explicit Chain(SceneObject& next) : _next(next) {}
        // This runs inside the end-of-frame pass, so it adds a new target to the destruction while
        // that is under way.
        void OnDestroy() override { Destroy(_next); }

    private:
        SceneObject& _next;
    };
    parent.AddComponent<Chain>(bystander);
    journal.Take();

    // The child is destroyed first, so its hooks precede the parent's, the reverse of the order
    // within one destroyed tree. Destroying the parent afterwards does not run them again.
    Destroy(child);
    Destroy(parent);
    Step();
    // The destroyed ones never start; the bystander goes from the parent's hook in the same pass.
    EXPECT_EQ(journal.Take(),
              (Lines{"bystander.Start", "child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                     "parent.OnDestroy", "bystander.OnDisable", "bystander.OnDestroy"}));
    EXPECT_TRUE(scenes.GetActiveScene().GetRootObjects().empty());
}

TEST_F(DestructionTest, DestroyingOneComponent)
{
    auto& object = scenes.CreateObject("object");
    auto& deferred = object.AddComponent<Ticker>(journal, "deferred");
    auto& immediate = object.AddComponent<Ticker>(journal, "immediate");
    auto& self = object.AddComponent<Ticker>(journal, "self");
    Step();
    journal.Take();

    Ref<Ticker> deferredRef(&deferred);
    // Just this component is marked. Of the three tickers two remain visible, while its hooks stay
    // pending until the Step further down.
    Destroy(deferred);
    EXPECT_FALSE(deferredRef);
    EXPECT_EQ(object.GetComponents<Ticker>().size(), 2u);
    // Both hooks run before this call returns, overtaking those of the component destroyed
    // earlier.
    DestroyImmediate(immediate);
    EXPECT_EQ(journal.Take(), (Lines{"immediate.OnDisable", "immediate.OnDestroy"}));
    EXPECT_EQ(object.GetComponents<Ticker>(), (std::vector<Ticker*>{&self}));

    // Destroying itself at once from inside its own Update is safe: the memory lasts the frame.
    self.OnUpdate = [&self] { DestroyImmediate(self); };
    // The hooks of self run nested in its Update and remove it from the frame, so no
    // self.LateUpdate follows. The deferred component's hooks come last, at the end of the frame.
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"self.Update", "self.OnDisable", "self.OnDestroy", "deferred.OnDisable",
                                     "deferred.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<Component>(), nullptr);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(scenes.UpdatingComponentCount(), 0u);
}

TEST_F(DestructionTest, DestroyTokenIsCancelledWhenTheHooksRun)
{
    class TokenProbe final : public Component
    {
    public:
        void OnDestroy() override
        {
            // Reads the token at the moment of the hook, which shows that cancellation comes
            // before OnDestroy and not after it.
            CancelledInHook = GetSceneObject().GetDestroyCancellationToken().IsCancellationRequested();
        }
        bool CancelledInHook = false;
    };
    auto& object = scenes.CreateObject("object");
    auto& probe = object.AddComponent<TokenProbe>();
    auto& inactive = scenes.CreateObject("inactive");
    inactive.SetActive(false);
    const CancellationToken token = object.GetDestroyCancellationToken();
    // This object is inactive and has no components, so no hook runs for it, yet its token must be
    // cancelled too.
    const CancellationToken inactiveToken = inactive.GetDestroyCancellationToken();
    int callbacks = 0;
    auto registration = token.Register([&callbacks] { ++callbacks; });
    // Lets the object be asked for its token after the frame that destroys it.
    auto held = Ref<SceneObject>(&object).Lock();

    Step();
    EXPECT_FALSE(token.IsCancellationRequested());
    Destroy(object);
    Destroy(inactive);
    // Marking alone does not cancel. Work tied to the token goes on until the end of the frame.
    EXPECT_FALSE(token.IsCancellationRequested());
    Step();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(inactiveToken.IsCancellationRequested());
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(probe.CancelledInHook);
    EXPECT_TRUE(held->GetDestroyCancellationToken().IsCancellationRequested());

    auto& late = scenes.CreateObject("late");
    auto lateHeld = Ref<SceneObject>(&late).Lock();
    Destroy(late);
    Step();
    // A token first asked for after the hooks ran reads cancelled too.
    EXPECT_TRUE(lateHeld->GetDestroyCancellationToken().IsCancellationRequested());
}

TEST_F(DestructionTest, ReplacingScenesKeepsOnlyTheKeptObjects)
{
    Scene& first = scenes.GetActiveScene();
    first.CreateObject("level").AddComponent<Recorder>(journal, "level");
    Scene& extra = scenes.CreateScene("extra");
    extra.CreateObject("overlay").AddComponent<Recorder>(journal, "overlay");
    auto& kept = scenes.CreateObject("audio");
    kept.AddComponent<Ticker>(journal, "audio");
    scenes.KeepAcrossSceneLoads(kept);
    Step();
    journal.Take();

    // Both ordinary scenes are unloaded inside this call and the new one is already active and
    // empty. Only the hooks of their objects wait for the next Step.
    Scene& next = scenes.ReplaceAllScenes("home");
    EXPECT_EQ(&scenes.GetActiveScene(), &next);
    EXPECT_EQ(scenes.GetLoadedScenes(), (std::vector<Scene*>{&next}));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(next.GetRootCount(), 0);
    EXPECT_EQ(scenes.CreateObject("fresh").GetScene(), &next);
    Step();
    // The kept ticker updates as usual, with no disable or second Awake from the change of scenes.
    // "fresh" has no component and leaves no line.
    EXPECT_EQ(journal.Take(), (Lines{"audio.Update", "audio.LateUpdate", "level.OnDisable", "level.OnDestroy",
                                     "overlay.OnDisable", "overlay.OnDestroy"}));
    EXPECT_FALSE(kept.IsDestroyed());
    EXPECT_EQ(kept.GetScene(), &scenes.GetKeptObjectsScene());
    EXPECT_EQ(scenes.FindObjectsOfType<Ticker>().size(), 1u);
}

TEST_F(DestructionTest, UnloadingScenes)
{
    Scene& first = scenes.GetActiveScene();
    Scene& second = scenes.CreateScene("second");
    // The manager creates objects in the active scene, so the next one lands in "second".
    scenes.SetActiveScene(second);
    scenes.CreateObject("in-second").AddComponent<Recorder>(journal, "second");
    EXPECT_THROW(scenes.SetActiveScene(scenes.GetKeptObjectsScene()), ArgumentException);

    scenes.UnloadScene(second);
    // Unloading the active scene hands that role to the one still loaded.
    EXPECT_EQ(&scenes.GetActiveScene(), &first);
    EXPECT_THROW(second.CreateObject("late"), InvalidOperationException);
    EXPECT_THROW(scenes.SetActiveScene(second), ArgumentException);
    // It is now the last loaded scene, and that one cannot be unloaded, so there is an active
    // scene to create objects in.
    EXPECT_THROW(scenes.UnloadScene(first), InvalidOperationException);
    journal.Take();
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"second.OnDisable", "second.OnDestroy"}));
}

TEST_F(DestructionTest, RuntimeEndRunsTheRemainingDestroyHooks)
{
    // A hook at the end may still use the runtime, even create objects, which get their hooks too.
    class Farewell final : public Component
    {
    public:
        explicit Farewell(Journal& journal) : _journal(journal) {}
        void OnDestroy() override
        {
            // Runs while the runtime is being destroyed, so Current() must still return that
            // runtime and its scene manager must still accept objects.
            Runtime::Current().GetSceneManager().CreateObject("note").AddComponent<Recorder>(_journal,
                                                                                             "note");
        }

    private:
        Journal& _journal;
    };
    // Declared outside the block so that it outlives the local runtime, whose end writes to it.
    Journal outer;
    {
        // The fixture already has a runtime, so this is a second one. That "note" gets its destroy
        // hooks by the end of the block shows that Current() returned this one.
        Runtime local;
        auto& kept = local.GetSceneManager().CreateObject("kept");
        kept.AddComponent<Recorder>(outer, "kept");
        local.GetSceneManager().KeepAcrossSceneLoads(kept);
        auto& plain = local.GetSceneManager().CreateObject("plain");
        plain.AddComponent<Recorder>(outer, "plain");
        // Added after the recorder, so plain.OnDestroy is written before the hook that creates
        // "note".
        plain.AddComponent<Farewell>(outer);
        outer.Take();
    }
    // Ordinary objects go before kept ones. The note, created midway, wakes at once and is
    // destroyed after both.
    EXPECT_EQ(outer.Take(), (Lines{"plain.OnDisable", "plain.OnDestroy", "note.Awake", "note.OnEnable",
                                   "kept.OnDisable", "kept.OnDestroy", "note.OnDisable", "note.OnDestroy"}));
}

}  // namespace
}  // namespace Engine
