#pragma once

#include "engine/streams/Observable.h"
#include "engine/ui/Button.h"
#include "game/ui/common/ButtonView.h"

namespace Quorvane::UI::Common
{

// How windows take their buttons' clicks.
class ButtonViewExtension
{
public:
    // The ButtonView on the button's own object; when it has none, a new one added there and
    // initialised at once.
    static ButtonView& GetView(Engine::UI::Button& button);

    // The button's first click after each enable of its view (ButtonView::OnClickOnceAfterEnable):
    // what every window button subscribes to.
    static const Engine::IObservable<Engine::Unit>& OnClickOnce(Engine::UI::Button& button);
};

}  // namespace Quorvane::UI::Common
