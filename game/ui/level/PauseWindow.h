#pragma once

#include <memory>

#include "engine/di/IObjectResolver.h"
#include "engine/streams/Observable.h"
#include "engine/tasks/Task.h"
#include "framework/app-services/PauseService.h"
#include "framework/windows/UIBaseWindow.h"

namespace Quorvane::UI::CoreGame
{

// The level's pause menu, opened in the level window manager by whoever paused the level; it
// never pauses by itself. This first version offers only resuming: no buttons, no music and sound
// switches, no way out of the level.
class PauseWindow final : public Core::UI::UIBaseWindow<Engine::Unit>
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;

    // Closes the window and, once it is gone, ends the level's pause, so the level runs again
    // only after the window has left. Only the first call acts; later ones complete at once.
    Engine::Task<void> Resume();

private:
    void PauseWindowConstruct(std::shared_ptr<Core::Services::PauseService> pauseService);

    std::shared_ptr<Core::Services::PauseService> _pauseService;
};

}  // namespace Quorvane::UI::CoreGame
