/*
 * Resumes a paused level from its menu: injection supplies the pause service, and the resume task
 * waits out the window's removal before it releases the pause.
 */
#include "game/ui/level/PauseWindow.h"

#include <utility>

namespace Quorvane::UI::CoreGame
{

void PauseWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &PauseWindow::PauseWindowConstruct);
}

void PauseWindow::PauseWindowConstruct(std::shared_ptr<Core::Services::PauseService> pauseService)
{
    _pauseService = std::move(pauseService);
}

Engine::Task<void> PauseWindow::Resume()
{
    // Without this, a second call during the hide would hide and unpause again.
    if (IsHiding())
    {
        return Engine::CompletedTask();
    }
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            co_await HideAndDestroy();
            _pauseService->TogglePause(false);
        });
}

}  // namespace Quorvane::UI::CoreGame
