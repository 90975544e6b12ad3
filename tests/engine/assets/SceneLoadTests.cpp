/*
 * Drives scene loads through the asset system one frame at a time and checks what they do to the
 * open scenes, the loaded assets and the code awaiting them. A test first starts the system on the
 * content folder or on in-memory files, begins a load, then steps the runtime until the operation
 * ends. The helpers cover a plain successful load and an expected failure, so the tests can
 * concentrate on the state between frames. Faults set on the asset system stretch loads over
 * frames or make addresses fail, and they must be set before the load they are meant to affect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/assets/AssetSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace Engine::Assets::Testing
{
namespace
{

using Content::Testing::Spinner;
using Engine::Testing::Journal;
using Engine::Testing::Recorder;
using ::testing::ElementsAre;

class SceneLoadTest : public AssetSystemTest
{
protected:
    // Blocks by stepping frames, so on return the scene is active and its assets are loaded. The
    // ASSERT leaves this helper alone; the calling test goes on even if the load failed.
    void LoadScene(const std::string& address)
    {
        SceneLoadOperation load = _assets->LoadSceneAsync(address);
        StepUntil([&] { return load.IsDone(); });
        ASSERT_EQ(load.Status(), EOperationStatus::Succeeded) << address;
    }

    // Steps until `load` ends and checks that it failed, and that awaiting it throws the failure
    // of `kind` keyed by `key`.
    void ExpectFailure(const SceneLoadOperation& load, EAssetError kind, const std::string& key)
    {
        // The wait is taken before any frame is stepped, so the failure has to reach a waiter that
        // was there first, not one that asks afterwards.
        Task<void> awaited = load.WaitAsync();
        StepUntil([&] { return load.IsDone(); });
        ASSERT_EQ(load.Status(), EOperationStatus::Failed);
        try
        {
            // GetResult rethrows what ended the wait. The line after it runs only if nothing was
            // thrown, and an exception of another type escapes the catch and fails the test.
            awaited.GetResult();
            ADD_FAILURE() << "awaiting a failed load must throw";
        }
        catch (const AssetException& error)
        {
            EXPECT_EQ(error.Kind(), kind) << error.what();
            EXPECT_EQ(error.Key(), key);
        }
    }

    // Declared before the runtime's users so that it outlives the destroy hooks.
    Journal _journal;
};

TEST_F(SceneLoadTest, SingleModeLoadReplacesEveryOpenSceneAndKeepsKeptObjects)
{
    StartWithContentFolder();
    LoadScene("Samples/Scenes/Workshop.scene");
    // The icon comes in with Workshop without being asked for. It is checked here so that its
    // absence after the switch to Yard means it was released.
    EXPECT_TRUE(_assets->IsLoaded("Samples/Icons/coin.png"));
    SceneObject& kept = Scenes().CreateObject("Kept");
    Scenes().KeepAcrossSceneLoads(kept);
    SceneObject& old = Scenes().CreateObject("Old");
    old.AddComponent<Recorder>(_journal, "old");
    // A second open scene makes the later count of 1 prove that more than the active scene was
    // replaced.
    Scenes().CreateScene("Extra").CreateObject("Extra object");
    _runtime.Step(Frame);
    // Take also empties the journal, so the lines checked further down belong to the scene switch
    // alone.
    EXPECT_THAT(_journal.Take(), ElementsAre("old.Awake", "old.OnEnable", "old.Start"));

    _assets->Faults().OperationFrames = 3;
    std::vector<float> progress;
    SceneLoadOperation load =
        _assets->LoadSceneAsync("Samples/Scenes/Yard.scene", [&](float value) { progress.push_back(value); });
    // Waiting for the scene's name instead of IsDone stops in the one-frame gap where the new
    // scene is in place but the load has not finished.
    StepUntil([&] { return Scenes().GetActiveScene().GetName() == "Yard"; });

    // Built at the end of a frame: the old scenes are unloaded, the new objects wait inactive.
    EXPECT_FALSE(load.IsDone());
    // The old object can still be queried here because its destroy hooks have not run. After the
    // next step the test reads the journal and no longer touches the object.
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_TRUE(_journal.Lines.empty());
    EXPECT_EQ(Scenes().GetLoadedSceneCount(), 1);
    const std::vector<SceneObject*> roots = Scenes().GetActiveScene().GetRootObjects();
    // The kept object is not among these two roots, and the scene count of 1 above does not
    // include a scene for it either.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_FALSE(roots[0]->IsActiveSelf());
    Spinner* yardSpinner = roots[0]->GetComponent<Spinner>();
    EXPECT_EQ(yardSpinner->Awakes, 0);

    // Activated at the end of the next frame, after the old objects ran their destroy hooks.
    _runtime.Step(Frame);
    EXPECT_THAT(_journal.Take(), ElementsAre("old.OnDisable", "old.OnDestroy"));
    ASSERT_EQ(load.Status(), EOperationStatus::Succeeded);
    EXPECT_EQ(load.GetScene(), &Scenes().GetActiveScene());
    EXPECT_EQ(yardSpinner->Awakes, 1);
    EXPECT_EQ(roots[1]->GetName(), "Gate Beacon");
    EXPECT_TRUE(roots[1]->IsActiveInHierarchy());
    EXPECT_FALSE(kept.IsDestroyed());
    EXPECT_TRUE(kept.IsKeptAcrossSceneLoads());
    // Workshop's icon is gone with its scene, while the template that Yard uses is held.
    EXPECT_FALSE(_assets->IsLoaded("Samples/Icons/coin.png"));
    EXPECT_TRUE(_assets->IsLoaded("Samples/Templates/Beacon.template"));

    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Progress stays at 0.9 until activation, so the last two reports are 0.9 and then 1.0.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_GT(progress.size(), 3u);

    // However the scene goes, its assets go with it.
    Scenes().ReplaceAllScenes("Plain");
    _runtime.Step(Frame);
    EXPECT_FALSE(_assets->IsLoaded("Samples/Templates/Beacon.template"));
    EXPECT_EQ(load.GetScene(), nullptr);
}

TEST_F(SceneLoadTest, AFailingSceneLoadLeavesTheOpenSceneAsItWas)
{
    // Each bad entry breaks at a different stage. Plank exists but is no scene, so its load fails
    // instead of its address being unknown. Broken is valid JSON whose Step is not a number, which
    // is noticed when the objects are built and so counts as an activation failure. Other is well
    // formed and fails through the fault set below.
    Start(std::make_shared<MemoryStorage>(std::map<std::string, std::string>{
        {"Good.scene", R"({"objects": [{"name": "Good"}]})"},
        {"Other.scene", R"({"objects": [{"name": "Other"}]})"},
        {"Broken.scene",
         R"({"objects": [{"name": "Broken", "components": [{"$type": "Samples.Counter", "Step": "two"}]}]})"},
        {"Plank.template", R"({"name": "Plank"})"},
    }));
    LoadScene("Good.scene");
    SceneObject* good = Scenes().GetActiveScene().GetRootObjects().front();
    _assets->Faults().FailingAddresses.insert("Other.scene");

    struct Case
    {
        const char* Address;
        EAssetError Kind;
    };
    const Case cases[] = {
        {"Nowhere.scene", EAssetError::UnknownAddress},
        {"Other.scene", EAssetError::LoadFailed},
        {"Plank.template", EAssetError::LoadFailed},
        {"Broken.scene", EAssetError::ActivationFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Address);
        ExpectFailure(_assets->LoadSceneAsync(c.Address), c.Kind, c.Address);
        // One more frame gives a delayed unload of the open scene the chance to show before the
        // checks.
        _runtime.Step(Frame);
        EXPECT_EQ(Scenes().GetLoadedSceneCount(), 1);
        EXPECT_EQ(Scenes().GetActiveScene().GetName(), "Good");
        EXPECT_FALSE(good->IsDestroyed());
    }
}

TEST_F(SceneLoadTest, ALaterSceneLoadReplacesOneStillLoading)
{
    StartWithContentFolder();
    _assets->Faults().OperationFrames = 3;
    SceneLoadOperation first = _assets->LoadSceneAsync("Samples/Scenes/Workshop.scene");
    Task<void> awaited = first.WaitAsync();
    _runtime.Step(Frame);

    SceneLoadOperation second = _assets->LoadSceneAsync("Samples/Scenes/Yard.scene");
    // No frame is stepped between the second request and this check: starting a load ends the
    // pending one at once. It counts as Failed, and its waiter sees a cancellation, not an
    // AssetException.
    ASSERT_EQ(first.Status(), EOperationStatus::Failed);
    EXPECT_THROW(awaited.GetResult(), OperationCanceledException);
    StepUntil([&] { return second.IsDone(); });

    EXPECT_EQ(second.Status(), EOperationStatus::Succeeded);
    EXPECT_EQ(Scenes().GetActiveScene().GetName(), "Yard");
    EXPECT_EQ(first.GetScene(), nullptr);
    // What the replaced load had already begun to bring in must not stay behind, neither the scene
    // file nor its icon.
    EXPECT_FALSE(_assets->IsLoaded("Samples/Scenes/Workshop.scene"));
    EXPECT_FALSE(_assets->IsLoaded("Samples/Icons/coin.png"));
}

// A coroutine that awaits a load and notes how its wait ended; `frameAlive` lives as long as its frame.
template <class TOperation>
Task<void> AwaitLoad(TOperation load, std::string& ended, std::shared_ptr<int> frameAlive)
{
    try
    {
        co_await load;
        ended = "loaded";
    }
    catch (const OperationCanceledException&)
    {
        ended = "cancelled";
    }
    (void)frameAlive;
}

TEST_F(SceneLoadTest, EndingTheRunCancelsLoadsStillPendingSoTheirWaitersUnwind)
{
    StartWithContentFolder();
    _assets->Faults().OperationFrames = 3;
    std::string sceneEnded;
    std::string iconEnded;
    auto sceneFrame = std::make_shared<int>(0);
    auto iconFrame = std::make_shared<int>(0);
    // Forget leaves no task to ask for the outcome, so the string and the pointer's count are the
    // evidence. While the coroutine is suspended the count is 2, one here and one in its frame.
    AwaitLoad(_assets->LoadSceneAsync("Samples/Scenes/Workshop.scene"), sceneEnded, sceneFrame).Forget();
    AwaitLoad(_assets->LoadAssetAsync<Sprite>("Samples/Icons/coin.png"), iconEnded, iconFrame).Forget();
    _runtime.Step(Frame);

    // Both waiters must be resumed before Shutdown returns, since the strings are read straight
    // after. A count back at 1 shows that the frame was destroyed and not left suspended.
    _runtime.Shutdown();
    EXPECT_EQ(sceneEnded, "cancelled");
    EXPECT_EQ(iconEnded, "cancelled");
    EXPECT_EQ(sceneFrame.use_count(), 1);
    EXPECT_EQ(iconFrame.use_count(), 1);
}

TEST_F(SceneLoadTest, AByNameLoadFindsTheOneSceneOfThatFileName)
{
    Start(std::make_shared<MemoryStorage>(std::map<std::string, std::string>{
        {"Good.scene", R"({"objects": [{"name": "Good"}]})"},
        {"Scenes/home.scene", R"({"objects": [{"name": "Home"}]})"},
        {"Levels/1/twin.scene", R"({"objects": [{"name": "Twin 1"}]})"},
        {"Levels/2/twin.scene", R"({"objects": [{"name": "Twin 2"}]})"},
        {"Plank.template", R"({"name": "Plank"})"},
    }));
    LoadScene("Good.scene");

    std::vector<float> progress;
    SceneLoadOperation home =
        _assets->LoadSceneByNameAsync("home", [&](float value) { progress.push_back(value); });
    StepUntil([&] { return home.IsDone(); });
    ASSERT_EQ(home.Status(), EOperationStatus::Succeeded);
    EXPECT_EQ(Scenes().GetLoadedSceneCount(), 1);
    // The scene is named after its file without folder or extension, so Scenes/home.scene opens as
    // "home".
    EXPECT_EQ(Scenes().GetActiveScene().GetName(), "home");
    EXPECT_EQ(home.GetScene(), &Scenes().GetActiveScene());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // Only the exact file name counts; a name matching two scenes is as unknown as one matching none.
    for (const char* name : {"twin", "Home", "Scenes/home", "home.scene", "Scenes/home.scene", "Plank", ""})
    {
        SCOPED_TRACE(name);
        const SceneLoadOperation load = _assets->LoadSceneByNameAsync(name);
        // Even a name that cannot be resolved does not fail inside the call; the failure arrives
        // on a later step, which lets a caller start waiting first.
        EXPECT_FALSE(load.IsDone());
        ExpectFailure(load, EAssetError::UnknownAddress, name);
        _runtime.Step(Frame);
        EXPECT_EQ(Scenes().GetActiveScene().GetName(), "home");
    }

    // A name hidden by a fault is not found either.
    _assets->Faults().MissingAddresses.insert("Good.scene");
    SceneLoadOperation hidden = _assets->LoadSceneByNameAsync("Good");
    StepUntil([&] { return hidden.IsDone(); });
    EXPECT_EQ(hidden.Status(), EOperationStatus::Failed);
}

TEST_F(SceneLoadTest, AFailedByNameLoadReplacesOneStillLoading)
{
    StartWithContentFolder();
    _assets->Faults().OperationFrames = 3;
    SceneLoadOperation first = _assets->LoadSceneByNameAsync("Workshop");
    _runtime.Step(Frame);
    // The second request can never succeed, yet it still cancels the first, just as a valid one
    // would.
    SceneLoadOperation second = _assets->LoadSceneByNameAsync("Nowhere");
    EXPECT_EQ(first.Status(), EOperationStatus::Failed);
    StepUntil([&] { return second.IsDone(); });
    EXPECT_EQ(second.Status(), EOperationStatus::Failed);
    // The condition is never true, so this steps for the given limit of 5, beyond the 3 operation
    // frames, to let a late result of the cancelled load surface.
    StepUntil([] { return false; }, 5);
    EXPECT_FALSE(_assets->IsLoaded("Samples/Scenes/Workshop.scene"));
    EXPECT_NE(Scenes().GetActiveScene().GetName(), "Workshop");
}

}  // namespace
}  // namespace Engine::Assets::Testing
