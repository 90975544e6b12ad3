#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/bus/MessageBroker.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/PauseService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/level/GameStateManager.h"
#include "game/level/TimeService.h"
#include "game/save/GameSaveService.h"
#include "game/save/SceneSerializationService.h"
#include "tests/game/scenes/ResourceTestBed.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Services
{

// Failures show the progress by its fields.
void PrintTo(const TimeProgress& progress, std::ostream* out)
{
    *out << "{" << progress.CurrentTime << ", " << progress.RestTime << ", " << progress.Progress << "}";
}

}  // namespace Quorvane::Services

namespace Quorvane::Testing
{
namespace
{

using Services::GameStateManager;
using Services::TimeService;
using EGameState = GameStateManager::EGameState;

// The levels of "meadow" by scene number: 1 is timed (120 s, gold 60, silver 90), 2 and 3 are
// untimed, 4 has no row.
constexpr const char* LevelRows = R"([
  {"Id": "meadow_1", "GoldSeconds": 60, "SilverSeconds": 90, "TotalTime": 120, "Location": "meadow", "LevelNumber": 1},
  {"Id": "meadow_2", "GoldSeconds": 10, "SilverSeconds": 20, "TotalTime": 0, "Location": "meadow", "LevelNumber": 2},
  {"Id": "meadow_3", "GoldSeconds": -20, "SilverSeconds": -10, "TotalTime": -5, "Location": "meadow", "LevelNumber": 3}
])";
constexpr int Timed = 1;
constexpr int NoRow = 4;

// A level's clock in a scope under the game's root scope, over the rows above. The level's state
// comes from a manager without state objects, so each SetState only moves the state. What the
// clock announces goes into one journal; star-lost sounds are counted as they start.
class TimeServiceTest : public ::testing::Test
{
protected:
    TimeServiceTest()
        : _bed({}, std::make_shared<OverlayStorage>(std::map<std::string, std::string>{
                       {"RemoteSettings/Production/LevelSettings.json", LevelRows}}))
        , _root(_bed.BuildRoot().Resolver())
        , _context(_root->Resolve<Services::GlobalContextService>())
    {
    }
    ~TimeServiceTest() override
    {
        if (_scope != nullptr)
        {
            _scope->Dispose();
        }
    }

    // Makes meadow's level at `scene` current, with a level number unlike the scene number: the
    // row is the scene's.
    void EnterLevel(int scene)
    {
        _context->SetCoreLevel(Common::LevelReference::From("meadow", scene, scene + 6));
    }

    // The clock of meadow's level at `scene`, built; Ready unless `ready` is false.
    TimeService& Start(int scene, bool ready = true)
    {
        EnterLevel(scene);
        _scope = _root->CreateChild(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                Services::CoreGameAudioService::Settings sounds;
                sounds.StarLost = _starLost;
                Services::CoreGameAudioService::Install(builder, sounds);
                Core::Services::PauseService::Install(builder);
                builder.RegisterInstance(_manager);
                TimeService::Install(builder);
            });
        _clock = _scope->Resolve<TimeService>();
        Listen(*_clock);
        if (ready)
        {
            EXPECT_TRUE(_bed.StepUntil([&] { return _clock->GetState() == TimeService::EState::Ready; }));
        }
        return *_clock;
    }

    void Listen(TimeService& clock)
    {
        _subscriptions.Add(clock.OnTimeProgress().Subscribe(
            [this](const Services::TimeProgress& progress)
            {
                _journal.push_back("progress " + std::to_string(progress.CurrentTime) + "/" +
                                   std::to_string(progress.RestTime));
            }));
        _subscriptions.Add(clock.OnCloseStar().Subscribe(
            [this](const std::int32_t& stars) { _journal.push_back("star " + std::to_string(stars)); }));
        _subscriptions.Add(
            clock.OnFinished().Subscribe([this](const Engine::Unit&) { _journal.push_back("finished"); }));
        _subscriptions.Add(
            clock.OnTimeAdded().Subscribe([this](const Engine::Unit&) { _journal.push_back("added"); }));
    }

    // `frames` frames of `seconds` each.
    void Run(float seconds, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            _bed.Runtime.Step(seconds);
            CountStarSounds();
        }
    }

    // Adds the star-lost sounds started since the last count.
    void CountStarSounds()
    {
        for (const Engine::Audio::AudioSource* source :
             _bed.Runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>())
        {
            if (source->IsPlaying() && source->GetClip() == _starLost && source->GetTime() == 0.0f)
            {
                ++_starSounds;
            }
        }
    }

    void Pause(bool paused) { _scope->Resolve<Core::Services::PauseService>()->TogglePause(paused); }

    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(_journal.begin(), _journal.end(), entry));
    }

    GameBed _bed;
    std::shared_ptr<Engine::DI::IObjectResolver> _root;
    std::shared_ptr<Services::GlobalContextService> _context;
    std::shared_ptr<GameStateManager> _manager = std::make_shared<GameStateManager>(
        std::make_shared<Engine::MessageBroker<GameStateManager::GameStateChangedEvent>>(),
        GameStateManager::StateMap{});
    Engine::Audio::AudioClipPtr _starLost =
        std::make_shared<const Engine::Audio::AudioClip>(Engine::Audio::AudioClip{"StarLost", 0.5f});
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<TimeService> _clock;
    Engine::CompositeDisposable _subscriptions;
    std::vector<std::string> _journal;
    int _starSounds = 0;
};

// Where the clock must stand still for 200 s: every level state but Gameplay, a pause, and the
// untimed levels, which also ignore the time added to them.
struct StillCase
{
    const char* Name;
    int Scene;
    EGameState State;
    bool Paused;
    std::optional<std::int32_t> Added;
};

class TimeServiceStillTest : public TimeServiceTest, public ::testing::WithParamInterface<StillCase>
{
};

TEST_P(TimeServiceStillTest, TheClockDoesNotMove)
{
    const StillCase& test = GetParam();
    TimeService& clock = Start(test.Scene);
    const float total = clock.GetOriginalTime();
    _manager->SetState(test.State);
    Pause(test.Paused);
    if (test.Added)
    {
        clock.PushAdditionalTime(*test.Added);
    }
    Run(1.0f, 200);

    EXPECT_EQ(clock.GetRestTime(), total);
    EXPECT_EQ(clock.GetDevTime(), 0.0f);
    EXPECT_EQ(clock.GetStarCount(), 3);
    EXPECT_EQ(_starSounds, 0);
    const int whole = static_cast<int>(total);
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress 0/" + std::to_string(whole)}));
    EXPECT_EQ(clock.GetProgress(), (Services::TimeProgress{0, whole, total > 0.0f ? 1.0f : 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TimeServiceStillTest,
    ::testing::Values(StillCase{"Loading", Timed, EGameState::Loading, false, {}},
                      StillCase{"Waiting", Timed, EGameState::Waiting, false, {}},
                      StillCase{"ApplyBoosters", Timed, EGameState::ApplyBoosters, false, {}},
                      StillCase{"RequestAdditionalTime", Timed, EGameState::RequestAdditionalTime, false, {}},
                      StillCase{"Victory", Timed, EGameState::Victory, false, {}},
                      StillCase{"Failed", Timed, EGameState::Failed, false, {}},
                      StillCase{"PausedGameplay", Timed, EGameState::Gameplay, true, {}},
                      StillCase{"TotalTimeZero", 2, EGameState::Gameplay, false, 30},
                      StillCase{"TotalTimeNegative", 3, EGameState::Gameplay, false, 30}),
    [](const ::testing::TestParamInfo<StillCase>& paramInfo) { return std::string(paramInfo.param.Name); });

// A timeline of the timed level in Gameplay: frames to run, then seconds to add, then what the
// clock shows.
struct Stretch
{
    float FrameTime;
    int Frames;
    std::int32_t Added;
    float RestTime;
    int Stars;
    // Counted from the start of the timeline.
    int StarSounds;
    int Finished;
};

struct TimelineCase
{
    const char* Name;
    std::vector<Stretch> Stretches;
};

class TimeServiceTimelineTest : public TimeServiceTest, public ::testing::WithParamInterface<TimelineCase>
{
};

TEST_P(TimeServiceTimelineTest, StarsAndTheEndFollowTheTimeUsed)
{
    TimeService& clock = Start(Timed);
    _manager->SetState(EGameState::Gameplay);
    int stretch = 0;
    for (const Stretch& step : GetParam().Stretches)
    {
        SCOPED_TRACE("stretch " + std::to_string(stretch++));
        Run(step.FrameTime, step.Frames);
        if (step.Added != 0)
        {
            clock.PushAdditionalTime(step.Added);
        }
        EXPECT_EQ(clock.GetRestTime(), step.RestTime);
        EXPECT_EQ(clock.GetStarCount(), step.Stars);
        EXPECT_EQ(_starSounds, step.StarSounds);
        EXPECT_EQ(Count("finished"), step.Finished);
    }
}

INSTANTIATE_TEST_SUITE_P(Timelines, TimeServiceTimelineTest,
                         ::testing::Values(
                             // At 60 s left the measure is 60, not over gold; the next frame's 59.75 s is.
                             TimelineCase{"TheThirdStarGoesWhenTheSecondsPass60To59",
                                          {{0.25f, 240, 0, 60.0f, 3, 0, 0}, {0.25f, 1, 0, 59.75f, 2, 1, 0}}},
                             TimelineCase{"OneLongFrameLosesBothStars", {{95.0f, 1, 0, 25.0f, 1, 2, 0}}},
                             // 50 s used, 30 s added: 100 s left, a measure of 20; gold is then 40 s away.
                             TimelineCase{"AddedTimeMovesTheMeasureBack",
                                          {{1.0f, 50, 30, 100.0f, 3, 0, 0},
                                           {1.0f, 40, 0, 60.0f, 3, 0, 0},
                                           {1.0f, 1, 0, 59.0f, 2, 1, 0}}},
                             // The end comes once; added time runs again and ends again.
                             TimelineCase{"TheEndComesOnceUntilTimeIsAdded",
                                          {{100.0f, 1, 0, 20.0f, 1, 2, 0},
                                           {30.0f, 3, 0, 0.0f, 1, 2, 1},
                                           {1.0f, 5, 2, 2.0f, 1, 2, 1},
                                           {1.0f, 2, 0, 0.0f, 1, 2, 2}}}),
                         [](const ::testing::TestParamInfo<TimelineCase>& paramInfo)
                         { return std::string(paramInfo.param.Name); });

TEST_F(TimeServiceTest, ProgressGoesOutPerWholeSecondAtStartRestoreAndAddedTime)
{
    TimeService& clock = Start(Timed);
    _manager->SetState(EGameState::Gameplay);
    Run(0.25f, 12);
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress 0/120", "progress 1/119", "progress 2/118",
                                                  "progress 3/117"}));

    _journal.clear();
    clock.PushAdditionalTime(10);
    clock.Deserialize(R"({"Item1": 0, "Item2": 3, "Item3": 117.5})");
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress -7/127", "added", "progress 3/117"}));
    EXPECT_FLOAT_EQ(clock.GetProgress().Progress, 117.0f / 120.0f);

    // One frame past both thresholds: the stars go before the seconds are shown, the end after.
    _journal.clear();
    Run(200.0f);
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress 3/117", "star 2", "star 1", "finished"}));
}

TEST_F(TimeServiceTest, AFrozenClockKeepsItsSecondsAndStars)
{
    TimeService& clock = Start(Timed);
    _manager->SetState(EGameState::Gameplay);
    std::vector<float> freezes;
    _subscriptions.Add(
        clock.FreezeTimeout().Subscribe([&](const float& seconds) { freezes.push_back(seconds); }));
    clock.FreezeTime(100.0f);
    Run(1.0f, 99);
    EXPECT_EQ(clock.GetRestTime(), 120.0f);
    EXPECT_EQ(clock.GetDevTime(), 0.0f);
    EXPECT_EQ(clock.GetStarCount(), 3);
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress 0/120"}));
    // The start value, the freeze, then one notice per frame.
    EXPECT_EQ(freezes.size(), 101u);

    // The frame that ends the freeze runs the clock by the whole frame, leaving the freeze below 0.
    Run(1.5f);
    EXPECT_EQ(clock.FreezeTimeout().Value(), -0.5f);
    EXPECT_EQ(clock.GetRestTime(), 118.5f);
    EXPECT_EQ(clock.GetDevTime(), 1.5f);
    clock.FreezeTime(2.0f);
    EXPECT_EQ(clock.FreezeTimeout().Value(), 1.5f);
    // Freezing by nothing still tells the listeners.
    const std::size_t notices = freezes.size();
    clock.FreezeTime(0.0f);
    EXPECT_EQ(freezes.size(), notices + 1);
}

TEST_F(TimeServiceTest, TheSavedTextRoundTripsAndARestoreLosesTheStarsItsTimeHasPassed)
{
    TimeService& clock = Start(Timed);
    _manager->SetState(EGameState::Gameplay);
    clock.FreezeTime(2.5f);
    // The frame that ends the freeze counts whole.
    Run(2.5f);
    Run(0.5f, 16);
    const std::string saved = clock.Serialize();
    EXPECT_EQ(saved, R"({"Item1":0.0,"Item2":10.5,"Item3":109.5})");
    EXPECT_EQ(clock.Key(), "time-service");

    clock.Deserialize(R"({"Item1": 4.25, "Item2": 80, "Item3": 40})");
    EXPECT_EQ(clock.Serialize(), R"({"Item1":4.25,"Item2":80.0,"Item3":40.0})");
    // 80 s used: past gold, not past silver; the star goes at once and silently.
    CountStarSounds();
    EXPECT_EQ(clock.GetStarCount(), 2);
    EXPECT_EQ(_starSounds, 0);
    EXPECT_EQ(_journal.back(), "progress 80/40");
    EXPECT_EQ(Count("star 2"), 1);

    clock.Deserialize(saved);
    EXPECT_EQ(clock.Serialize(), saved);
    EXPECT_EQ(clock.GetDevTime(), 10.5f);
    // A lost star never returns.
    EXPECT_EQ(clock.GetStarCount(), 2);
}

TEST_F(TimeServiceTest, AnUnreadableTextLeavesTheClockAsItWas)
{
    TimeService& clock = Start(Timed);
    clock.FreezeTime(1.0f);
    const std::string before = clock.Serialize();
    for (const char* text :
         {"", "[1, 2, 3]", R"({"Item1": 0, "Item2": 1})", R"({"Item1": 0, "Item2": "1", "Item3": 2})",
          R"({"Item1": 0, "Item2": 1, "Item3": 1e300})"})
    {
        SCOPED_TRACE(text);
        EXPECT_THROW(clock.Deserialize(text), Engine::FormatException);
        EXPECT_EQ(clock.Serialize(), before);
    }
}

// The level scope restores before the row arrives; the clock, registering once it has its row,
// still gets its text, also on a level without a row.
class TimeServiceRestoreTest : public TimeServiceTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TimeServiceRestoreTest, ARestoreBeforeTheRowReachesTheClockOnceItHasOne)
{
    EnterLevel(GetParam());
    auto save = _root->Resolve<Services::GameSaveService>();
    save->GetSaveObjectAndModifySync().SceneData.SetSceneData(
        _context->GetCurrentLocation(), {{"time-service", R"({"Item1": 0, "Item2": 30, "Item3": 90})"}});

    TimeService& clock = Start(GetParam(), false);
    Engine::CancellationTokenSource level;
    _root->Resolve<Services::SceneSerializationService>()->DeserializeScene(level.Token());
    EXPECT_EQ(clock.GetState(), TimeService::EState::Initializing);
    ASSERT_TRUE(_bed.StepUntil([&] { return clock.GetState() == TimeService::EState::Ready; }));
    _bed.Step();
    EXPECT_EQ(clock.GetRestTime(), 90.0f);
    EXPECT_EQ(clock.GetDevTime(), 30.0f);
    level.Cancel();
}

INSTANTIATE_TEST_SUITE_P(Levels, TimeServiceRestoreTest, ::testing::Values(Timed, NoRow));

TEST_F(TimeServiceTest, ALevelWithoutItsRowLogsItOnceAndPlaysUntimed)
{
    Engine::ScopedLogCapture log;
    TimeService& clock = Start(NoRow);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "meadow/4"));
    _manager->SetState(EGameState::Gameplay);
    clock.PushAdditionalTime(30);
    Run(1.0f, 10);
    EXPECT_EQ(clock.GetRestTime(), 0.0f);
    EXPECT_EQ(clock.GetProgress(), (Services::TimeProgress{0, 0, 0.0f}));
    EXPECT_EQ(_journal, (std::vector<std::string>{"progress 0/0"}));
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1);
}

// Time taken away could leave the clock at zero without its end ever coming.
TEST_F(TimeServiceTest, ANegativeAmountOfAddedTimeIsIgnoredWithAWarning)
{
    TimeService& clock = Start(Timed);
    _manager->SetState(EGameState::Gameplay);
    Run(1.0f, 10);
    _journal.clear();
    Engine::ScopedLogCapture log;
    clock.PushAdditionalTime(-200);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning, "-200"), 1);
    EXPECT_EQ(clock.GetRestTime(), 110.0f);
    EXPECT_TRUE(_journal.empty());
    Run(1.0f, 110);
    EXPECT_EQ(Count("finished"), 1);
}

}  // namespace
}  // namespace Quorvane::Testing
