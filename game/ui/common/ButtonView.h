#pragma once

#include "engine/di/EntryPoints.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::UI::Common
{

// The click streams of the first canvas button of its object (the object itself first, then its
// descendants depth-first, inactive ones included). Started by the scene injector of its scope,
// or at once when ButtonViewExtension::GetView adds it.
//
// OnClickOnceAfterEnable publishes the first click after each enable of the view and nothing
// more until the view is enabled again: a window shown once reacts to at most one press of each
// of its buttons, however fast the player taps.
class ButtonView : public Core::CoreComponent, public Engine::DI::IInitializable, public Core::IAutoInject
{
public:
    ButtonView();

    // Every click of the button; silent until Initialize.
    const Engine::IObservable<Engine::Unit>& OnClick() const { return _onClick; }
    const Engine::IObservable<Engine::Unit>& OnClickOnceAfterEnable() const
    {
        return _onClickOnceAfterEnable;
    }

    // Takes the button's click stream and listens to it for as long as the view lives. Throws
    // InvalidOperationException when the object has no button (an authoring error).
    void Initialize() override;

    void OnEnable() override;

private:
    void HandleClick();

    bool _onClickAfterEnableShouldFire = false;
    Engine::Observable<Engine::Unit> _onClick;
    Engine::Subject<Engine::Unit> _onClickOnceAfterEnable;
};

}  // namespace Quorvane::UI::Common
