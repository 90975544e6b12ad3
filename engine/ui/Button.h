#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI
{

// A selectable that raises OnClick when the pointer clicks it while it is active, enabled and
// interactable (its own flag and the canvas groups above it). Derive from it to show states
// another way (override DoStateTransition).
class Button : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(const PointerEventData& data) override;

private:
    UIEvent<> _onClick;
};

}  // namespace Engine::UI
