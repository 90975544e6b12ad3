/*
 * Raises OnClick for a pointer click, but only while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace Engine::UI
{

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        _onClick.Invoke();
    }
}

}  // namespace Engine::UI
