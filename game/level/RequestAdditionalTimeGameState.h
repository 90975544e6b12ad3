#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LazyResolve.h"
#include "engine/tasks/Task.h"
#include "game/level/GameStateBase.h"

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Entities
{
class LevelContextService;
}

namespace Quorvane::UI::CoreGame
{
class CoreGameWindowManager;
}

namespace Quorvane::Services
{

class CoreGameAudioService;
class GlobalContextService;
class IGameAnalyticsService;

namespace RemoteSettings
{
class RemoteSettingsService;
}

// The level clock ran out: the level pauses and, the first time in a run of the level, offers
// extra time for coins in the extra-time window, whose buying plays on and whose closing loses the
// level; the second time the level is lost at once. Each time-out is reported to the analytics
// with the number of offers made before it.
class RequestAdditionalTimeGameState final : public GameStateBase
{
public:
    using Dependencies = Engine::DI::Deps<Core::Services::PauseService, IGameAnalyticsService,
                                          GlobalContextService, Entities::LevelContextService,
                                          RemoteSettings::RemoteSettingsService, Engine::DI::IObjectResolver>;
    // The level's sounds and the window manager are read at the start: they are made after the
    // states in the level scope.
    RequestAdditionalTimeGameState(
        std::shared_ptr<Core::Services::PauseService> pauseService,
        std::shared_ptr<IGameAnalyticsService> analyticsService,
        std::shared_ptr<GlobalContextService> globalContextService,
        std::shared_ptr<Entities::LevelContextService> levelContextService,
        std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
        Engine::DI::IObjectResolver& resolver);

    // A singleton of the level scope, as itself and its interfaces (GameStateManager::Install).
    static void Install(Engine::DI::ContainerBuilder& builder);

    void OnStart(GameStateManager& manager) override;
    // Ends the pause.
    void OnFinish(GameStateManager& manager) override;

    // How many times the offer was made in this run of the level.
    std::int32_t GetShowCount() const { return _showCount; }

private:
    Engine::Task<void> Offer(Engine::CancellationToken token);

    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<IGameAnalyticsService> _analyticsService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    Engine::DI::LazyResolve<CoreGameAudioService> _audioService;
    Engine::DI::LazyResolve<UI::CoreGame::CoreGameWindowManager> _windowManager;
    std::int32_t _showCount = 0;
};

}  // namespace Quorvane::Services
