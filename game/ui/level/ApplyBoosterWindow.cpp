#include "game/ui/level/ApplyBoosterWindow.h"

#include "engine/scene/SceneManager.h"

namespace Quorvane::UI::CoreGame
{

Engine::Task<void> ApplyBoosterWindow::Show()
{
    return Run(
        [this](Engine::CancellationToken) -> Engine::Task<void>
        {
            co_await UIBaseWindow::Show();
            // The scene may have taken the window while it opened.
            if (!IsDestroyed())
            {
                Engine::Destroy(GetSceneObject());
            }
        });
}

}  // namespace Quorvane::UI::CoreGame
