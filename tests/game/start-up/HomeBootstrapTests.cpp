#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/platform/PlatformInterfaces.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RuntimeProjectSettings.h"
#include "game/map/LevelMapService.h"
#include "game/save/GameSaveService.h"
#include "game/save/MigrationService.h"
#include "game/start-up/HomeBootstrap.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/scopes/RecordingPlatformEvents.h"

namespace Quorvane::Testing
{
namespace
{

using Common::LevelReference;
using Common::MetaLevelReference;
using Services::GameLocation;

// The game's level map, noting the questions the bootstrap asks of it.
class RecordingLevelMap final : public Services::ILevelMapService
{
public:
    explicit RecordingLevelMap(std::shared_ptr<Services::ILevelMapService> inner) : _inner(std::move(inner))
    {
    }

    std::vector<std::string> Calls;

    Engine::Task<std::shared_ptr<const Core::DataAssets::LevelMapAsset>> GetLevelMapAsset(
        std::string location, Engine::CancellationToken token) override
    {
        Calls.push_back("GetLevelMapAsset");
        return _inner->GetLevelMapAsset(std::move(location), token);
    }
    Engine::Task<Common::MapReference> GetNextLocation(Engine::CancellationToken token) override
    {
        Calls.push_back("GetNextLocation");
        return _inner->GetNextLocation(token);
    }
    Engine::Task<LevelReference> GetNextLevel(Engine::CancellationToken token) override
    {
        Calls.push_back("GetNextLevel");
        return _inner->GetNextLevel(token);
    }
    Engine::Task<LevelReference> GetNextLevel(LevelReference level, Engine::CancellationToken token) override
    {
        Calls.push_back("GetNextLevelAfter");
        return _inner->GetNextLevel(std::move(level), token);
    }
    Engine::Task<MetaLevelReference> GetAvailableMetaLevel(Engine::CancellationToken token) override
    {
        Calls.push_back("GetAvailableMetaLevel");
        return _inner->GetAvailableMetaLevel(token);
    }
    Engine::Task<void> RefreshLocationStatuses(Engine::CancellationToken token) override
    {
        Calls.push_back("RefreshLocationStatuses");
        return _inner->RefreshLocationStatuses(token);
    }

private:
    std::shared_ptr<Services::ILevelMapService> _inner;
};

// Applies to every version change; notes what the context and the save say when it runs.
class NotingMigration final : public Services::IMigration
{
public:
    static inline std::vector<std::string> Seen;

    void Process(Engine::DI::IObjectResolver& resolver) override
    {
        const auto context = resolver.Resolve<Services::GlobalContextService>();
        const auto saves = resolver.Resolve<Services::GameSaveService>();
        Seen.push_back(context->UpgradedFromVersion->ToString() + " -> " +
                       saves->GetSaveObjectSync().LatestVersion);
    }
};

std::string Describe(const GameLocation& location)
{
    return location.Is<Services::LocationKinds::Home>()
               ? location.KindName()
               : location.KindName() + " " + location.TryGetScenePath();
}

LevelReference Forest(int scene)
{
    return LevelReference::From("forest", scene, scene - 1);
}

// The root scope over the shipped content with its save document loaded and its level map
// answering, and a bootstrap scope under it that hears the platform events, asks the level map
// through a recording wrapper and runs a noting migration.
class HomeBootstrapBed
{
public:
    HomeBootstrapBed()
    {
        _root = _bed.BuildRoot().Resolver();
        Saves = _root->Resolve<Services::GameSaveService>();
        Context = _root->Resolve<Services::GlobalContextService>();
        Settings = _root->Resolve<Settings::RuntimeProjectSettings>();
        AppVersion = _root->Resolve<Engine::Application>()->GetVersion();
        Engine::Task<void> mapReady = _root->Resolve<Services::LevelMapService>()->UntilInitialized({});
        EXPECT_TRUE(_bed.StepUntil([&] { return Saves->IsInitialized() && mapReady.IsCompleted(); }));
        mapReady.GetResult();
        LevelMap = std::make_shared<RecordingLevelMap>(_root->Resolve<Services::ILevelMapService>());
        NotingMigration::Seen.clear();
    }

    Common::SaveObject& Save() { return Saves->GetSaveObjectAndModifySync(); }

    // Runs the bootstrap on a new scope and steps frames until it has signalled, then some more.
    void Run()
    {
        Events = std::make_shared<RecordingPlatformEvents>();
        auto migrations = std::make_shared<Services::MigrationRegistry>();
        migrations->Add<NotingMigration>("Noting", {"0.0.0", "999.0.0", "0.0.0", "999.0.0"});
        _scope = _root->CreateChild(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                builder.RegisterInstance(Events).As<Core::Services::Platform::IPlatformEventService>();
                builder.RegisterInstance(LevelMap).As<Services::ILevelMapService>();
                builder.Register<Services::MigrationService>().AsSelf().WithParameter(migrations);
            });
        Engine::Task<void> running = Scopes::RunHomeBootstrap(*_scope);
        EXPECT_TRUE(_bed.StepUntil([&] { return running.IsCompleted(); }, 300));
        _bed.Step(30);
        running.GetResult();
    }

    std::string ActiveScene() { return _bed.Runtime.GetSceneManager().GetActiveScene().GetName(); }

    std::shared_ptr<Services::GameSaveService> Saves;
    std::shared_ptr<Services::GlobalContextService> Context;
    std::shared_ptr<Settings::RuntimeProjectSettings> Settings;
    std::shared_ptr<RecordingLevelMap> LevelMap;
    std::shared_ptr<RecordingPlatformEvents> Events;
    std::string AppVersion;

private:
    GameBed _bed;
    std::shared_ptr<Engine::DI::IObjectResolver> _root;
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
};

// One start of the home scene: the save it finds and where it must send the player.
struct Route
{
    const char* Name;
    // The save's last version; none: the running one; empty: a new save.
    std::optional<std::string> StoredVersion{};
    // Forest levels won, from the first.
    int Passed = 0;
    LevelReference Interrupted = LevelReference::Invalid();
    int MetaWon = 0;
    int AutoRunLevels = 3;

    GameLocation Destination{};
    // The scene in place when the game is ready; empty when the destination has no scene.
    std::string Scene{};
    std::vector<std::string> Questions{};
    // The version the context reports as upgraded from; none: no version change.
    std::optional<std::string> UpgradedFrom{};
    bool Recovering = false;
};

void PrintTo(const Route& route, std::ostream* out)
{
    *out << route.Name;
}

const std::vector<std::string> AutoRunQuestions{"RefreshLocationStatuses", "GetAvailableMetaLevel",
                                                "GetNextLevel"};

const Route Routes[]{
    {.Name = "NewSaveRunsTheFirstLevel",
     .StoredVersion = "",
     .Destination = GameLocation::Core(Forest(1)),
     .Scene = "1",
     .Questions = AutoRunQuestions},
    {.Name = "SameVersionInTheFirstLevelsRunsTheNextLevel",
     .Passed = 2,
     .Destination = GameLocation::Core(Forest(3)),
     .Scene = "3",
     .Questions = AutoRunQuestions},
    {.Name = "NewerStoredVersionCountsAsUpgradeAndDropsTheInterruptedLevel",
     .StoredVersion = "9.9.9",
     .Passed = 1,
     .Interrupted = Forest(3),
     .Destination = GameLocation::Core(Forest(2)),
     .Scene = "2",
     .Questions = AutoRunQuestions,
     .UpgradedFrom = "9.9.9"},
    {.Name = "OlderStoredVersionDropsTheInterruptedLevel",
     .StoredVersion = "0.0.9",
     .Passed = 1,
     .Interrupted = Forest(3),
     .Destination = GameLocation::Core(Forest(2)),
     .Scene = "2",
     .Questions = AutoRunQuestions,
     .UpgradedFrom = "0.0.9"},
    {.Name = "UnreadableStoredVersionReadsAsOldest",
     .StoredVersion = "garbage",
     .Destination = GameLocation::Core(Forest(1)),
     .Scene = "1",
     .Questions = AutoRunQuestions,
     .UpgradedFrom = "0.0.0"},
    {.Name = "InterruptedLevelWithSameVersionResumes",
     .Passed = 1,
     .Interrupted = Forest(3),
     .Destination = GameLocation::Core(Forest(3)),
     .Scene = "3",
     .Questions = {},
     .Recovering = true},
    // The first meta level is open here too: past the first levels nothing runs by itself.
    {.Name = "PastTheFirstLevelsGoesToTheMap",
     .Passed = 3,
     .Destination = GameLocation::OfMap(Common::MapReference::From("forest")),
     .Scene = "map",
     .Questions = {"RefreshLocationStatuses"}},
    // The shipped meta level opens after three core levels, so the first levels run to four here.
    {.Name = "OpenMetaLevelInTheFirstLevelsRuns",
     .Passed = 3,
     .AutoRunLevels = 4,
     .Destination = GameLocation::Meta(MetaLevelReference::From(1, 0)),
     .Questions = {"RefreshLocationStatuses", "GetAvailableMetaLevel"}},
    {.Name = "NothingToRunInTheFirstLevelsGoesToTheMap",
     .Passed = 3,
     .MetaWon = 1,
     .AutoRunLevels = 4,
     .Destination = GameLocation::OfMap(Common::MapReference::From("forest")),
     .Scene = "map",
     .Questions = AutoRunQuestions},
};

class HomeBootstrapRouteTest : public ::testing::TestWithParam<Route>
{
};

TEST_P(HomeBootstrapRouteTest, SendsThePlayerOnAndSignalsReadyOnce)
{
    const Route& route = GetParam();
    Engine::ScopedLogCapture log;
    HomeBootstrapBed bed;
    bed.Settings->AutoRunLevels = route.AutoRunLevels;
    Common::SaveObject& save = bed.Save();
    save.LatestVersion = route.StoredVersion.value_or(bed.AppVersion);
    for (int scene = 1; scene <= route.Passed; ++scene)
    {
        save.LevelData.LevelWon(Forest(scene), 60, 3, false);
    }
    for (int level = 0; level < route.MetaWon; ++level)
    {
        save.MetaLevelData.LevelWon(MetaLevelReference::From(level + 1, level));
    }
    const GameLocation interrupted = GameLocation::Core(route.Interrupted);
    if (route.Interrupted.IsValid())
    {
        save.SceneData.RecoverCoreLevel = route.Interrupted;
        save.SceneData.SetSceneData(interrupted, {{"Crate", "{\"Open\":true}"}});
    }

    bed.Run();

    EXPECT_EQ(bed.Events->Calls, (std::vector<std::string_view>{"GameReady"}));
    EXPECT_EQ(Describe(bed.Context->GetCurrentLocation()), Describe(route.Destination));
    if (!route.Scene.empty())
    {
        EXPECT_EQ(bed.ActiveScene(), route.Scene);
    }
    EXPECT_EQ(bed.LevelMap->Calls, route.Questions);
    EXPECT_EQ(bed.Context->IsRecoverMode, route.Recovering);

    EXPECT_EQ(save.LatestVersion, bed.AppVersion);
    EXPECT_TRUE(save.OneTimeFlags.Flags.Contains("first_interaction"));
    EXPECT_EQ(bed.Context->IsVersionUpgraded, route.UpgradedFrom.has_value());
    if (route.UpgradedFrom)
    {
        ASSERT_TRUE(bed.Context->UpgradedFromVersion.has_value());
        EXPECT_EQ(bed.Context->UpgradedFromVersion->ToString(), *route.UpgradedFrom);
        // The migrations run once, after both version members are set.
        EXPECT_EQ(NotingMigration::Seen,
                  (std::vector<std::string>{*route.UpgradedFrom + " -> " + bed.AppVersion}));
    }
    else
    {
        EXPECT_FALSE(bed.Context->UpgradedFromVersion.has_value());
        EXPECT_TRUE(NotingMigration::Seen.empty());
    }

    if (route.Interrupted.IsValid())
    {
        // Resumed, the level keeps its state for its scope to restore; dropped, nothing is left.
        EXPECT_EQ(save.SceneData.RecoverCoreLevel.IsValid(), route.Recovering);
        EXPECT_EQ(save.SceneData.GetSceneData(interrupted).has_value(), route.Recovering);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, HomeBootstrapRouteTest, ::testing::ValuesIn(Routes),
                         [](const ::testing::TestParamInfo<Route>& paramInfo)
                         { return paramInfo.param.Name; });

TEST(HomeBootstrapTest, TriesTheFirstInteractionOnlyOncePerSave)
{
    Engine::ScopedLogCapture log;
    HomeBootstrapBed bed;
    bed.Run();
    const auto flags = bed.Save().OneTimeFlags.Flags;
    EXPECT_EQ(flags.Size(), 1u);
    EXPECT_TRUE(flags.Contains("first_interaction"));

    // Home again on the same save: nothing new is recorded, no version change either.
    bed.Run();
    EXPECT_EQ(bed.Save().OneTimeFlags.Flags.Size(), 1u);
    EXPECT_FALSE(bed.Save().OneTimeFlags.Try("first_interaction"));
    EXPECT_FALSE(bed.Context->IsVersionUpgraded);
    EXPECT_EQ(bed.Events->Calls, (std::vector<std::string_view>{"GameReady"}));
}

}  // namespace
}  // namespace Quorvane::Testing
