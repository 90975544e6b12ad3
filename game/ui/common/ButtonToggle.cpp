/*
 * Keeps a flag, two scene objects and a stream in step: clicks and outside callers both go through
 * SetState, so there is one path for every change.
 */
#include "game/ui/common/ButtonToggle.h"

#include "engine/core/Exceptions.h"
#include "engine/ui/Button.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/ui/common/ButtonClicks.h"

namespace Quorvane::UI::Common
{

void ButtonToggle::SetState(bool state)
{
    State = state;
    if (Engine::SceneObject* on = On.Get())
    {
        on->SetActive(state);
    }
    if (Engine::SceneObject* off = Off.Get())
    {
        off->SetActive(!state);
    }
    // Published last, so listeners find State and both objects already switched.
    _onToggle.OnNext(state);
}

void ButtonToggle::Initialize()
{
    auto* button = Core::Extensions::ComponentExtensions::Q1<Engine::UI::Button>(*this);
    if (button == nullptr)
    {
        throw Engine::InvalidOperationException("The toggle on '" + GetName() + "' has no button");
    }
    // Reads State at click time, so a flip starts from whatever SetState stored last.
    RegisterDisposable(ClickStream(*button).Subscribe([this](Engine::Unit) { SetState(!State); }));
    SetState(State);
}

}  // namespace Quorvane::UI::Common
