#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/EntryPoints.h"
#include "framework/core/CoreObject.h"
#include "game/common/GameLocation.h"
#include "game/common/GameVersion.h"
#include "game/common/LoadingTask.h"

namespace Quorvane::Services
{

// The root-scope holder of what outlives a scene: the current and the start location, whether
// this run resumes an interrupted level or follows a version change, and the pending loading
// steps of the scene being loaded. Lives as long as the application; main thread only.
class GlobalContextService final : public Core::CoreObject, public Engine::DI::ITickable
{
public:
    using CoreLevel = LocationKinds::CoreLevel;
    using MetaLevel = LocationKinds::MetaLevel;
    using Map = LocationKinds::Map;
    using Home = LocationKinds::Home;
    using EventScene = LocationKinds::EventScene;
    using ComicsScene = LocationKinds::ComicsScene;

    // A singleton of the root scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    const GameLocation& GetCurrentLocation() const { return _gameLocation; }
    // Makes `location` current; a core level, a meta level or an event scene also marks that the
    // player has been in gameplay.
    void SetLocation(GameLocation location);
    // Home, leaving the gameplay mark as it is.
    void SetHome() { _gameLocation = GameLocation::OfHome(); }
    void SetMap(Common::MapReference map) { SetLocation(GameLocation::OfMap(std::move(map))); }
    void SetCoreLevel(Common::LevelReference level) { SetLocation(GameLocation::Core(std::move(level))); }
    void SetMetaLevel(Common::MetaLevelReference level) { SetLocation(GameLocation::Meta(level)); }
    void SetEventScene(std::shared_ptr<GameEventInfo> event,
                       std::shared_ptr<Common::EventSceneReference> scene);
    // A comics location without a next location.
    void SetComics(Common::ComicsReference comics);

    const GameLocation& GetStartLocation() const { return _startLocation; }
    void SetStartLocation(GameLocation location) { _startLocation = std::move(location); }

    bool IsPlayerWasOnGameplayState() const { return _wasInGameplay; }

    // The location name of a core level or a map; none for the other kinds, after logging the
    // warning "GetCoreLocation not implemented".
    std::optional<std::string> GetCoreLocation() const;
    // The current core level; throws Engine::InvalidOperationException "{kind} has no level
    // reference" for any other kind.
    const Common::LevelReference& GetCurrentLevelReference() const;
    // The current meta level; throws Engine::InvalidOperationException "{kind} has no meta level
    // reference" for any other kind.
    const Common::MetaLevelReference& GetCurrentMetaLevelReference() const;

    void SetRecoverMode(bool flag) { IsRecoverMode = flag; }

    // Appends a step; the context keeps it until the first frame after it is done.
    void PushLoadingTask(std::shared_ptr<LoadingTask> task);
    std::shared_ptr<LoadingTask> CreateAndPushLoadingTask();
    // True while any pushed step is kept.
    bool IsLoading() const { return !_currentLoadingTasks.empty(); }

    // Drops the steps that are done, keeping the order of the others.
    void Tick() override;

    // The version that last ran on the save, when it differs from the running one.
    std::optional<Common::GameVersion> UpgradedFromVersion;
    // The interrupted level is being resumed. Set by the bootstrap, never reset.
    bool IsRecoverMode = false;
    // The application version differs from the save's last version. Never reset once set.
    bool IsVersionUpgraded = false;

private:
    std::vector<std::shared_ptr<LoadingTask>> _currentLoadingTasks;
    GameLocation _gameLocation;
    GameLocation _startLocation;
    bool _wasInGameplay = false;
};

}  // namespace Quorvane::Services
