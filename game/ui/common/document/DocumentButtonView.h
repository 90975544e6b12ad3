#pragma once

#include <optional>
#include <string>

#include "engine/di/EntryPoints.h"
#include "engine/scene/Component.h"
#include "engine/streams/Observable.h"
#include "engine/ui/document/TextElements.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::UI::Common
{

// The clicks of one button of the document on the same object, the button named as authored. The scene
// injector starts it (Initialize), which creates OnClick.
//
// OnClick is cold: each subscription finds the button named ButtonName under the document's root
// at that moment, hears its clicks (bubbling phase, so a click on an element inside the button
// counts) and stops hearing them when disposed. A name that names no button is an authoring
// error: the subscription throws InvalidOperationException, as it does when the object has no
// UIDocument or the view is gone. Main thread only.
class DocumentButtonView final : public Engine::Component,
                                 public Core::IAutoInject,
                                 public Engine::DI::IInitializable
{
public:
    const std::string& GetButtonName() const { return _buttonName; }
    void SetButtonName(std::string buttonName) { _buttonName = std::move(buttonName); }

    void Initialize() override;

    // Throws InvalidOperationException before Initialize.
    const Engine::Observable<Engine::Unit>& OnClick() const;

private:
    Engine::UI::Document::Button& FindButton() const;

    std::string _buttonName;
    std::optional<Engine::Observable<Engine::Unit>> _onClick;
};

}  // namespace Quorvane::UI::Common
