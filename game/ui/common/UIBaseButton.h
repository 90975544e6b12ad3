#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "framework/core/IAutoInject.h"
#include "game/audio/UIAudioService.h"

namespace Quorvane::UI::Common
{

// A canvas button that plays the interface click on every click. The scene injector of its scope
// (or the window that opens it) injects the audio service.
class UIBaseButton : public Engine::UI::Button, public Engine::DI::IInjectable, public Core::IAutoInject
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the service and adds the click sound to the click event.
    void UIBaseButtonConstruct(std::shared_ptr<Services::UIAudioService> audio);

    // After the button's own clean-up, drops every listener of the click event, so that nothing
    // the listeners hold outlives the button.
    void OnDestroy() override;

private:
    std::shared_ptr<Services::UIAudioService> _audio;
};

}  // namespace Quorvane::UI::Common
