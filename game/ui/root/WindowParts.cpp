/*
 * Moves the callback into a subscription that the owner holds, and drops the click's empty payload
 * so callers can pass a plain function.
 */
#include "game/ui/root/WindowParts.h"

#include <utility>

#include "game/ui/common/ButtonViewExtension.h"

namespace Quorvane::UI
{

void WindowParts::OnClickOnce(Core::CoreComponent& owner, Engine::UI::Button& button,
                              std::function<void()> onClick)
{
    owner.RegisterDisposable(Common::ButtonViewExtension::OnClickOnce(button).Subscribe(
        [onClick = std::move(onClick)](const Engine::Unit&) { onClick(); }));
}

}  // namespace Quorvane::UI
