/*
 * Turns the window's arguments into a working dialogue: injection runs the base class first, then
 * initialization fills four texts and wires three buttons through one helper. Each visible button
 * gets a one-shot click handler tied to the window's subscriptions. The handlers share the
 * window's hiding state, which is how they agree on a single answer.
 */
#include "game/ui/root/SimpleDialogueWindow.h"

#include <utility>

#include "game/ui/root/WindowParts.h"

namespace Quorvane::UI
{

void SimpleDialogueWindow::Inject(Engine::DI::IObjectResolver& resolver)
{
    UIBaseWindow::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &SimpleDialogueWindow::SimpleDialogueWindowConstruct);
}

void SimpleDialogueWindow::Initialize()
{
    Engine::SceneObject& root = GetSceneObject();
    WindowParts::SetText(root, "content-txt", Args.ContentKey);
    WindowParts::SetText(root, "ok-txt", Args.OkButtonKey);
    WindowParts::SetText(root, "cancel-txt", Args.CancelButtonKey);
    WindowParts::SetText(root, "header-txt", Args.HeaderKey);
    // The close button has no visibility argument and is wired even when the other two are hidden.
    BindButton(WindowParts::Require<Engine::UI::Button>(root, "close-btn"), true, Args.CloseHandler);
    BindButton(WindowParts::Require<Engine::UI::Button>(root, "ok-btn"), Args.OkButtonVisible,
               Args.OkHandler);
    BindButton(WindowParts::Require<Engine::UI::Button>(root, "cancel-btn"), Args.CancelButtonVisible,
               Args.CancelHandler);
}

void SimpleDialogueWindow::BindButton(Engine::UI::Button& button, bool visible, std::function<void()> handler)
{
    if (!visible)
    {
        // Returning before any subscription is made drops the handler along with the button.
        button.GetSceneObject().SetActive(false);
        return;
    }
    WindowParts::OnClickOnce(*this, button,
                             [this, handler = std::move(handler)]
                             {
                                 // Each button fires once, but the others stay live while the
                                 // window closes: the first answer is the only one.
                                 if (IsHiding())
                                 {
                                     return;
                                 }
                                 if (handler)
                                 {
                                     // The handler runs while the dialogue is still open; hiding
                                     // starts once it returns.
                                     handler();
                                 }
                                 HideAndDestroy().Forget();
                             });
}

}  // namespace Quorvane::UI
