/*
 * Checks that locations and content labels are downloaded ahead of use and that their state can be
 * followed meanwhile. One fixture puts the location preloads and the label downloads on the same
 * asset system, so a fault set there reaches both. A test starts a preload, looks at its status
 * before any frame has passed, then steps the bed until the work ends and looks again. Label
 * downloads are followed through a task object, which the preloader lists for as long as the
 * download runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetException.h"
#include "engine/core/Log.h"
#include "game/scenes/AssetPreloaderService.h"
#include "game/scenes/ScenePreloadService.h"
#include "tests/game/map/ScriptedLevelMap.h"
#include "tests/game/scenes/ResourceTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::AssetPreloadingTask;
using Services::GameLocation;
using Services::ScenePreloadService;
using EStatus = ScenePreloadService::EStatus;

constexpr const char* EmptyScene = R"({"objects": [{"name": "Root"}]})";

class PreloadingTest : public ::testing::Test
{
protected:
    // The bed and the level map have initialisers of their own, so both exist before this body
    // hands them to the services.
    PreloadingTest()
    {
        _preloads = std::make_shared<ScenePreloadService>(_levelMap, _bed.Resources, _bed.Assets);
        _preloader = std::make_shared<Services::AssetPreloaderService>();
        _labels = std::make_shared<Services::LabelLoadingService>(_preloader, _bed.Assets);
    }
    ~PreloadingTest() override
    {
        // The label loader was built on the preloader, so it is disposed first.
        _labels->Dispose();
        _preloader->Dispose();
        _preloads->Dispose();
    }

    // Only forest/3 is given goal definitions here, which lets the first test see them loaded and
    // released beside the scene.
    static std::map<std::string, std::string> Content()
    {
        return {
            {"Assets/Game/Levels/forest/3/3.scene", EmptyScene},
            {"Assets/Game/Levels/forest/3/3.goals.asset", R"({"$type": "Core.DataAssets.GoalsInfoAsset"})"},
            {"Assets/Game/Levels/forest/4/4.scene", EmptyScene},
            {"Assets/Game/Events/Harvest.scene", EmptyScene}};
    }

    // Members are destroyed in reverse order, so the bed has to stay the first one: the services
    // below use its asset system.
    ResourceBed _bed{Content(), {}};
    std::shared_ptr<ScriptedLevelMap> _levelMap = std::make_shared<ScriptedLevelMap>();
    std::shared_ptr<ScenePreloadService> _preloads;
    std::shared_ptr<Services::AssetPreloaderService> _preloader;
    std::shared_ptr<Services::LabelLoadingService> _labels;
};

// The log writes this location as "forest/3 => 12". The files are addressed by the 3 alone.
const GameLocation Forest3 = GameLocation::Core(Common::LevelReference::From("forest", 3, 12));

TEST_F(PreloadingTest, ACoreLevelGoesThroughPreloadingToLoaded)
{
    Engine::ScopedLogCapture log;
    auto preload = _preloads->PreloadLocation(Forest3);
    // No frame has passed yet, so the status has to change inside the call itself.
    EXPECT_TRUE(_preloads->IsPreloading(Forest3));
    EXPECT_FALSE(preload.IsCompleted());

    auto second = _preloads->PreloadLocation(Forest3);
    // Asking again during the download does not join it: the second task is complete at once.
    // WaitIfPreloading is the call that follows the running download.
    EXPECT_TRUE(second.IsCompleted());
    auto wait = _preloads->WaitIfPreloading(Forest3);
    EXPECT_FALSE(wait.IsCompleted());

    _bed.Await(preload);
    EXPECT_TRUE(_preloads->IsPreloaded(Forest3));
    _bed.Await(wait);
    // The whole list is compared, so the second request must not have logged another status
    // change.
    EXPECT_EQ(log->Messages(Engine::ELogLevel::Info),
              (std::vector<std::string>{"Preloading status of: CoreLevel (forest/3 => 12) is Preloading",
                                        "Preloading status of: CoreLevel (forest/3 => 12) is Loaded"}));
    // The goal definitions were loaded along and let go.
    EXPECT_FALSE(_bed.Assets->IsLoaded("Assets/Game/Levels/forest/3/3.goals.asset"));

    auto again = _preloads->PreloadLocation(Forest3);
    EXPECT_TRUE(again.IsCompleted());
}

TEST_F(PreloadingTest, HomeAndLocationsNeverPreloadedDoNotWait)
{
    auto home = _preloads->PreloadLocation(GameLocation::OfHome());
    EXPECT_TRUE(home.IsCompleted());
    EXPECT_TRUE(_preloads->IsPreloaded(GameLocation::OfHome()));
    // Forest3 was never requested, so there is nothing to wait for and no frame is needed.
    EXPECT_TRUE(_preloads->WaitIfPreloading(Forest3).IsCompleted());
}

TEST_F(PreloadingTest, EventScenesOfDifferentReferencesAreDifferentLocations)
{
    // Both events are built from the name "Harvest", but each From call makes its own reference,
    // and the status is kept per reference.
    const GameLocation first = GameLocation::Event(Common::EventSceneReference::From("Harvest"), nullptr);
    const GameLocation second = GameLocation::Event(Common::EventSceneReference::From("Harvest"), nullptr);
    auto preload = _preloads->PreloadLocation(first);
    EXPECT_TRUE(_preloads->IsPreloading(first));
    EXPECT_EQ(_preloads->GetStatus(second), EStatus::None);
    EXPECT_TRUE(_preloads->WaitIfPreloading(second).IsCompleted());
    _bed.Await(preload);
    EXPECT_TRUE(_preloads->IsPreloaded(first));
}

TEST_F(PreloadingTest, AFailedPreloadSetsTheLocationBackToNone)
{
    Engine::ScopedLogCapture log;
    // The fault is set before the preload starts, so its download fails.
    _bed.Assets->Faults().FailDownloads = true;
    auto preload = _preloads->PreloadLocation(Forest3);
    auto wait = _preloads->WaitIfPreloading(Forest3);
    EXPECT_THROW(_bed.Await(preload), Engine::Assets::AssetException);
    EXPECT_EQ(_preloads->GetStatus(Forest3), EStatus::None);
    EXPECT_TRUE(
        log->Contains(Engine::ELogLevel::Info, "Preloading status of: CoreLevel (forest/3 => 12) is None"));
    // A waiter ends normally even though the preload it followed threw; an exception here would
    // fail the test.
    _bed.Await(wait);

    // Nothing holds the location back, and a later preload tries again.
    _bed.Assets->Faults().FailDownloads = false;
    auto retry = _preloads->PreloadLocation(Forest3);
    // An unfinished task shows that a new download began and the old failure was not kept as the
    // answer.
    EXPECT_FALSE(retry.IsCompleted());
    _bed.Await(retry);
    EXPECT_TRUE(_preloads->IsPreloaded(Forest3));
}

TEST_F(PreloadingTest, TheNextLevelIsPreloadedWhenThereIsOne)
{
    const GameLocation forest4 = GameLocation::Core(Common::LevelReference::From("forest", 4, 13));
    // No next level is scripted yet, so the call has nothing to start.
    _preloads->PreloadNextLevel();
    EXPECT_FALSE(_preloads->IsPreloading(forest4));

    _levelMap->Next = Common::LevelReference::From("forest", 4, 13);
    _preloads->PreloadNextLevel();
    EXPECT_TRUE(_preloads->IsPreloading(forest4));
    // The test keeps no task from PreloadNextLevel, so it steps a fixed number of frames.
    _bed.Step(5);
    EXPECT_TRUE(_preloads->IsPreloaded(forest4));
}

TEST_F(PreloadingTest, ALabelIsDownloadedOnceAndReportsItsProgressAndEnd)
{
    // Longer operations leave time to subscribe before the end and give progress values on the
    // way; the eight steps below outlast them.
    _bed.Assets->Faults().OperationFrames = 4;
    _bed.Assets->Faults().FailingLabels.insert("Yard");
    struct Case
    {
        const char* Label;
        AssetPreloadingTask::EStatus End;
    };
    for (const Case& c : {Case{"Workshop", AssetPreloadingTask::EStatus::Completed},
                          Case{"Yard", AssetPreloadingTask::EStatus::Failed}})
    {
        const auto task = _labels->Preload(c.Label);
        EXPECT_EQ(_labels->Preload(c.Label), task) << c.Label;
        // The repeated request must not have added a second entry to the preloader's list.
        EXPECT_EQ(_preloader->Tasks(), (std::vector<std::shared_ptr<AssetPreloadingTask>>{task})) << c.Label;

        std::vector<AssetPreloadingTask::EStatus> statuses;
        std::vector<float> progress;
        auto watchStatus =
            task->Status().Subscribe([&](AssetPreloadingTask::EStatus s) { statuses.push_back(s); });
        auto watchProgress = task->Progress().Subscribe([&](float p) { progress.push_back(p); });
        _bed.Step(8);

        EXPECT_EQ(statuses, (std::vector{AssetPreloadingTask::EStatus::Loading, c.End})) << c.Label;
        EXPECT_TRUE(_preloader->Tasks().empty()) << c.Label;
        // The finished task is still the answer for its label, after a failure too, so asking
        // again does not start another download.
        EXPECT_EQ(_labels->Preload(c.Label), task) << c.Label;
        // Progress is checked only for the label that completes; a failed download need not reach
        // 1.
        if (c.End == AssetPreloadingTask::EStatus::Completed)
        {
            EXPECT_GT(progress.size(), 2u);
            EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
            EXPECT_FLOAT_EQ(progress.back(), 1.0f);
        }
        // The callbacks write to vectors local to this pass, while the task lives on in the label
        // loader, so the subscriptions end here.
        watchStatus->Dispose();
        watchProgress->Dispose();
    }
}

TEST_F(PreloadingTest, DisposingThePreloaderFailsItsRunningDownloads)
{
    _bed.Assets->Faults().OperationFrames = 4;
    const auto task = _labels->Preload("Workshop");
    // The fixture's destructor disposes the preloader a second time, so Dispose has to accept
    // being repeated.
    _preloader->Dispose();
    _bed.Step(2);
    EXPECT_EQ(task->Status().Value(), AssetPreloadingTask::EStatus::Failed);
}

}  // namespace
}  // namespace Quorvane::Testing
