#pragma once

#include <functional>
#include <string>

#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Button.h"
#include "framework/windows/UIBaseWindow.h"

namespace Quorvane::UI
{

// What a dialogue shows and what its buttons do; copied into the window. Keys are localisation
// keys of the default table; an empty handler does nothing.
struct SimpleDialogueWindowArguments
{
    std::string CancelButtonKey = "ui.button.cancel";
    std::function<void()> CancelHandler{};
    std::function<void()> CloseHandler{};
    std::string ContentKey{};
    std::string HeaderKey = "ui.dialogue.areyousure";
    std::string OkButtonKey = "ui.button.ok";
    std::function<void()> OkHandler{};
    bool OkButtonVisible = true;
    bool CancelButtonVisible = true;
};

// The generic question of the root windows: a header, a text, an ok and a cancel button and a
// close button. The player's answer reaches the opener only through the handlers, and only one of
// them: the first of the three buttons pressed runs its handler and closes the window, and
// nothing pressed after it (nor a second tap of it) runs anything. The opener's awaited show
// completes when the window is open, not when it is answered.
//
// Parts: the localized texts "header-txt", "content-txt", "ok-txt", "cancel-txt" and the buttons
// "close-btn", "ok-btn", "cancel-btn". A hidden button's object is deactivated.
class SimpleDialogueWindow final : public Core::UI::UIBaseWindow<SimpleDialogueWindowArguments>,
                                   public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Fills the texts and wires the buttons; throws InvalidOperationException when the template
    // lacks one of the parts.
    void Initialize() override;

private:
    void SimpleDialogueWindowConstruct() {}
    // A visible button runs `handler` and closes the window on its first click; a hidden one is
    // deactivated.
    void BindButton(Engine::UI::Button& button, bool visible, std::function<void()> handler);
};

}  // namespace Quorvane::UI
