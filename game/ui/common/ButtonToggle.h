#pragma once

#include "engine/di/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::UI::Common
{

// A two-state switch (music on or off, sound on or off): the first canvas button of its object
// flips it, the On object shows while it is on and the Off object while it is off. Started by the
// scene injector of its scope.
class ButtonToggle : public Core::CoreComponent, public Engine::DI::IInitializable, public Core::IAutoInject
{
public:
    // Every state set, also one equal to the state before, so that a window that sets the
    // stored value hears it back.
    const Engine::IObservable<bool>& OnToggle() const { return _onToggle; }

    // Takes `state`, shows the object for it and publishes it.
    void SetState(bool state);

    // Each click of the button flips the state; then shows and publishes the authored state.
    // Throws InvalidOperationException when the object has no button (an authoring error).
    void Initialize() override;

    // Authored: the objects shown in each state, and the state (the state shown at start).
    Engine::Ref<Engine::SceneObject> On;
    Engine::Ref<Engine::SceneObject> Off;
    bool State = false;

private:
    Engine::Subject<bool> _onToggle;
};

}  // namespace Quorvane::UI::Common
