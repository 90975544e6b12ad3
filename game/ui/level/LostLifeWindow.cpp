#include "game/ui/level/LostLifeWindow.h"

#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::UI::CoreGame
{

void LostLifeWindow::Initialize()
{
    Run(
        [this](Engine::CancellationToken token) -> Engine::Task<void>
        {
            // Bound to the window: a level left before the end runs no follow-up into the scene
            // that replaced it.
            co_await Engine::Delay(Duration, token);
            if (Args)
            {
                Args();
            }
        })
        .Forget();
}

}  // namespace Quorvane::UI::CoreGame
