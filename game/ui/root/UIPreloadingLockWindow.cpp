/*
 * Shows and hides the input lock by switching its scene object on or off, which leaves nothing to
 * wait for.
 */
#include "game/ui/root/UIPreloadingLockWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI
{

Engine::Task<void> UIPreloadingLockWindow::Show()
{
    Engine::SceneObject& root = GetSceneObject();
    root.SetActive(true);
    Core::Extensions::SceneObjectExtensions::GetOrAddComponent<Engine::UI::CanvasGroup>(root).SetAlpha(1.0f);
    return Engine::CompletedTask();
}

Engine::Task<void> UIPreloadingLockWindow::Hide()
{
    // A hide can arrive after the window was destroyed, when there is no object to switch off.
    if (!IsDestroyed())
    {
        GetSceneObject().SetActive(false);
    }
    return Engine::CompletedTask();
}

}  // namespace Quorvane::UI
