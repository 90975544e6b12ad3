#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/data/DataObjects.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Entities
{
class LevelContextService;
class ObjectService;
}  // namespace Quorvane::Entities

namespace Quorvane::UI::CoreGame
{
class CoreGameWindowManager;
}

namespace Quorvane::Services
{

class AdditionalObjectRewardService;
class GameSaveService;
class GlobalContextService;
class IBoosterService;
class ICoreGameBoosterHandlerService;

namespace RemoteSettings
{
class RemoteSettingsService;
}

// The level's start sequence: the boosters selected for the level become the level's used
// boosters and are spent one by one in selection order, each shown by its booster window before
// its effect applies; then the assist rule may hide a time bonus in one of the level's objects
// for a player who keeps failing the level; then the level waits for the first touch.
class ApplyBoostersState final : public GameStateBase
{
public:
    using Dependencies =
        Engine::DI::Deps<IBoosterService, RemoteSettings::RemoteSettingsService, GameSaveService,
                         GlobalContextService, Entities::LevelContextService, Entities::ObjectService,
                         Engine::IRandom, Engine::DI::IObjectResolver>;
    // The booster effects, the bonus-time pickups and the window manager are read when the
    // sequence needs them: they are made after the states in the level scope.
    ApplyBoostersState(std::shared_ptr<IBoosterService> boosterService,
                       std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
                       std::shared_ptr<GameSaveService> gameSaveService,
                       std::shared_ptr<GlobalContextService> globalContextService,
                       std::shared_ptr<Entities::LevelContextService> levelContextService,
                       std::shared_ptr<Entities::ObjectService> objectService,
                       std::shared_ptr<Engine::IRandom> random, Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    // Ends a sequence still running.
    void OnFinish(GameStateManager& manager) override;

    // Whether a scene object named `name` matches the assist rule's `masks`: its lower-cased name
    // begins with an entry that is not blank. Entries are compared as they are, so one with
    // capital letters never matches.
    static bool MatchesMask(const std::string& name, const std::vector<std::string>& masks);

private:
    Engine::Task<void> ApplyBoosters(GameStateManager& manager, Engine::CancellationToken token);
    Engine::Task<void> ApplyAssist(Engine::CancellationToken token);

    std::shared_ptr<IBoosterService> _boosterService;
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<Entities::ObjectService> _objectService;
    std::shared_ptr<Engine::IRandom> _random;
    Engine::DI::LazyResolve<ICoreGameBoosterHandlerService> _boosterHandler;
    Engine::DI::LazyResolve<AdditionalObjectRewardService> _rewardService;
    Engine::DI::LazyResolve<UI::CoreGame::CoreGameWindowManager> _windowManager;
};

}  // namespace Quorvane::Services
