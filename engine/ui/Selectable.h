#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI
{

enum class ESelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

// The tint of a selectable's target graphic in each state, and how long the tint takes to fade
// to a new state's colour (seconds of unscaled time).
struct ColorBlock
{
    Color NormalColor = Color::White();
    Color HighlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color PressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color SelectedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color DisabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float FadeDuration = 0.1f;

    Color ColorFor(ESelectionState state) const;
};

// Base of the widgets the pointer can use. Its state follows the pointer and the event system's
// selection, by priority: Disabled when not interactable, else Pressed while a press that went
// down on it is held, else Selected while the event system has it selected, else Highlighted
// while the pointer is over it, else Normal. Each change of state calls DoStateTransition, which
// by default cross-fades the target graphic to the state's colour; derived widgets override it
// to show their states another way.
//
// The target graphic defaults, on Awake, to the first graphic on the same object unless one was
// set before.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler
{
public:
    // The widget's own flag.
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // The own flag and every canvas group that applies allow interaction.
    bool IsInteractable() const;

    const ColorBlock& GetColors() const { return _colors; }
    // Takes effect with the next change of state.
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    Graphic* GetTargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    ESelectionState GetCurrentSelectionState() const { return _state; }

    // Called by the event system when its selection moves onto or away from this object.
    void OnSelect();
    void OnDeselect();
    // Re-evaluates the state after something it depends on outside the widget changed (a canvas
    // group); transitions when it differs. Does nothing while not active and enabled.
    void RefreshState();

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void Awake() override;
    // Shows the current state at once.
    void OnEnable() override;
    // Forgets the pointer and the selection and shows Normal at once.
    void OnDisable() override;

protected:
    // Shows `state`: at once when `instant` (enable, disable), else over the colour block's fade.
    virtual void DoStateTransition(ESelectionState state, bool instant);

private:
    ESelectionState Evaluate() const;
    void Transition(bool instant);

    bool _interactable = true;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    bool _targetGraphicAssigned = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _selected = false;
    ESelectionState _state = ESelectionState::Normal;
};

}  // namespace Engine::UI
