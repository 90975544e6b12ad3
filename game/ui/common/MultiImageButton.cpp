/*
 * Fades a list of graphics to the colour its button state calls for. It does not call the base
 * class's transition, so the button's own target graphic is tinted only if it is also in the list.
 */
#include "game/ui/common/MultiImageButton.h"

namespace Quorvane::UI::Common
{

namespace
{

Engine::Color ColorFor(const Engine::UI::ColorBlock& colors, Engine::UI::ESelectionState state)
{
    using Engine::UI::ESelectionState;
    switch (state)
    {
        case ESelectionState::Normal:
            return colors.NormalColor;
        case ESelectionState::Highlighted:
            return colors.HighlightedColor;
        case ESelectionState::Pressed:
            return colors.PressedColor;
        case ESelectionState::Selected:
            return colors.SelectedColor;
        case ESelectionState::Disabled:
            return colors.DisabledColor;
    }
    // Reached only by a value outside the five cases, as each of them returns.
    return Engine::Color::White();
}

}  // namespace

void MultiImageButton::DoStateTransition(Engine::UI::ESelectionState state, bool instant)
{
    if (!HasGraphics())
    {
        return;
    }
    const Engine::UI::ColorBlock& colors = GetColors();
    const Engine::Color color = ColorFor(colors, state);
    // With a block fade of 0.1, an instant change passes 0 and any other passes 0.1.
    const float duration = instant ? 0.0f : colors.FadeDuration;
    for (const Engine::Ref<Engine::UI::Graphic>& graphic : TargetGraphics)
    {
        // Entries whose graphic is gone are skipped, and the rest still fade.
        if (Engine::UI::Graphic* live = graphic.Get())
        {
            live->CrossFadeColor(color, duration, true, true);
        }
    }
}

}  // namespace Quorvane::UI::Common
