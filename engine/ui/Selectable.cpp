/*
 * Turns pointer, selection and interactability inputs into one visual state. The handlers only set
 * a flag and call RefreshState; Evaluate then derives the state from all the flags, and Transition
 * passes it to DoStateTransition when it differs or must be shown at once. Enabling and disabling
 * bypass the fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI
{

Color ColorBlock::ColorFor(ESelectionState state) const
{
    switch (state)
    {
        case ESelectionState::Highlighted:
            return HighlightedColor;
        case ESelectionState::Pressed:
            return PressedColor;
        case ESelectionState::Selected:
            return SelectedColor;
        case ESelectionState::Disabled:
            return DisabledColor;
        case ESelectionState::Normal:
            break;
    }
    return NormalColor;
}

void Selectable::SetInteractable(bool interactable)
{
    if (_interactable == interactable)
    {
        return;
    }
    _interactable = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const
{
    return _interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic = graphic;
    // Set even for a null graphic, so Awake does not replace a deliberate choice of none.
    _targetGraphicAssigned = true;
}

void Selectable::OnSelect()
{
    _selected = true;
    RefreshState();
}

void Selectable::OnDeselect()
{
    _selected = false;
    RefreshState();
}

void Selectable::RefreshState()
{
    // A flag changed while inactive is still stored, and OnEnable evaluates it later.
    if (IsActiveAndEnabled())
    {
        Transition(false);
    }
}

void Selectable::OnPointerEnter(const PointerEventData&)
{
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    _pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    _pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    _pointerDown = false;
    RefreshState();
}

void Selectable::Awake()
{
    if (!_targetGraphicAssigned)
    {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable()
{
    Transition(true);
}

void Selectable::OnDisable()
{
    _pointerInside = false;
    _pointerDown = false;
    _selected = false;
    // Set directly rather than through Evaluate, which would give Disabled for a widget that is
    // not interactable.
    _state = ESelectionState::Normal;
    DoStateTransition(_state, true);
}

ESelectionState Selectable::Evaluate() const
{
    if (!IsInteractable())
    {
        return ESelectionState::Disabled;
    }
    // Tested before the pointer's position, so a held press stays Pressed after the pointer
    // leaves.
    if (_pointerDown)
    {
        return ESelectionState::Pressed;
    }
    if (_selected)
    {
        return ESelectionState::Selected;
    }
    return _pointerInside ? ESelectionState::Highlighted : ESelectionState::Normal;
}

void Selectable::Transition(bool instant)
{
    const ESelectionState state = Evaluate();
    // An instant call goes on even when the state is unchanged: on enable the state may already be
    // Normal, yet its colour still has to be applied.
    if (state == _state && !instant)
    {
        return;
    }
    _state = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(ESelectionState state, bool instant)
{
    if (Graphic* target = _targetGraphic.Get())
    {
        target->CrossFadeColor(_colors.ColorFor(state), instant ? 0.0f : _colors.FadeDuration, true, true);
    }
}

}  // namespace Engine::UI
