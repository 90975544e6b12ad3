#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/IObjectResolver.h"
#include "engine/tasks/Task.h"
#include "framework/windows/UIBaseWindow.h"
#include "game/entities/LevelContextService.h"
#include "game/level/GameStateManager.h"
#include "game/level/TimeService.h"

namespace Quorvane::UI::CoreGame
{

// What the extra-time offer is opened with.
struct ExtraTimeWindowArguments
{
    // The coins the extra time costs.
    std::int32_t Price = 0;
    // The seconds of play the offer names.
    std::int32_t Seconds = 0;
    // How many times the offer was made in this run of the level.
    std::int32_t ShowCount = 0;
};

// The offer of more time when the level clock ran out, opened once per run of the level in the
// level window manager. This first version shows no goals and takes no coins: it offers buying,
// which always succeeds, and closing. Only the first of the two actions acts; later calls of
// either complete at once.
class ExtraTimeWindow final : public Core::UI::UIBaseWindow<ExtraTimeWindowArguments>
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // Closes the window; once it is gone, the extra time counts as used in this level, the clock
    // gets one second more than the offer names and the level is played again.
    Engine::Task<void> Buy();
    // Closes the window; once it is gone, the level is lost.
    Engine::Task<void> Close();

private:
    void ExtraTimeWindowConstruct(std::shared_ptr<Entities::LevelContextService> levelContextService,
                                  std::shared_ptr<Services::GameStateManager> gameStateManager,
                                  std::shared_ptr<Services::TimeService> timeService);

    std::shared_ptr<Entities::LevelContextService> _levelContextService;
    std::shared_ptr<Services::GameStateManager> _gameStateManager;
    std::shared_ptr<Services::TimeService> _timeService;
};

}  // namespace Quorvane::UI::CoreGame
