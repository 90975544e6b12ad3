#pragma once

#include <memory>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Core::VFX
{
class VFXService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::UI::CoreGame
{
class CoreGameWindowManager;
class GameLayout;
class UITimebar;
}  // namespace Quorvane::UI::CoreGame

namespace Quorvane::Services
{

class CoreGameAudioService;
class GameSaveService;
class GlobalContextService;
class IGameAnalyticsService;
class ILevelRewardService;
class TimeService;

// The level is won: the heads-up interface goes, and once the save document is there the win is
// reported, the victory effect plays at the camera with the victory sound, and after 3 s of game
// time the level's rewards are asked for and the victory window opens with them, which leaves the
// level. A final state.
class VictoryGameState final : public GameStateBase
{
public:
    // Authored on the level scope.
    struct Settings
    {
        // The particle effect played once over the won level.
        Engine::Content::AssetRef<Engine::Content::Template> VictoryFX;
    };

    // The game time from the effect to the rewards.
    static constexpr float CelebrationSeconds = 3.0f;

    using Dependencies =
        Engine::DI::Deps<Settings, GameSaveService, GlobalContextService, Entities::LevelContextService,
                         IGameAnalyticsService, ILevelRewardService, Core::VFX::VFXService,
                         Engine::DI::IObjectResolver>;
    // The clock, the level's sounds and interface are read at the start: they are made after the
    // states in the level scope.
    VictoryGameState(std::shared_ptr<Settings> settings, std::shared_ptr<GameSaveService> gameSaveService,
                     std::shared_ptr<GlobalContextService> globalContextService,
                     std::shared_ptr<Entities::LevelContextService> levelContextService,
                     std::shared_ptr<IGameAnalyticsService> analyticsService,
                     std::shared_ptr<ILevelRewardService> levelRewardService,
                     std::shared_ptr<Core::VFX::VFXService> vfxService,
                     Engine::DI::IObjectResolver& resolver);

    // `settings` and the state as a singleton of the level scope, as itself and its interfaces
    // (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings);

    void OnStart(GameStateManager& manager) override;
    void OnFinish(GameStateManager& manager) override;

private:
    Engine::Task<void> Celebrate(Engine::CancellationToken token);
    void PlayVictoryEffect();

    std::shared_ptr<Settings> _settings;
    std::shared_ptr<GameSaveService> _gameSaveService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<IGameAnalyticsService> _analyticsService;
    std::shared_ptr<ILevelRewardService> _levelRewardService;
    std::shared_ptr<Core::VFX::VFXService> _vfxService;
    Engine::DI::LazyResolve<TimeService> _timeService;
    Engine::DI::LazyResolve<CoreGameAudioService> _audioService;
    Engine::DI::LazyResolve<UI::CoreGame::GameLayout> _layout;
    Engine::DI::LazyResolve<UI::CoreGame::UITimebar> _timebar;
    Engine::DI::LazyResolve<UI::CoreGame::CoreGameWindowManager> _windowManager;
};

}  // namespace Quorvane::Services
