/*
 * Adds a click sound to a button once the audio service is injected; until then a click plays
 * nothing.
 */
#include "game/ui/common/UIBaseButton.h"

#include <utility>

namespace Quorvane::UI::Common
{

void UIBaseButton::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &UIBaseButton::UIBaseButtonConstruct);
}

void UIBaseButton::UIBaseButtonConstruct(std::shared_ptr<Services::UIAudioService> audio)
{
    _audio = std::move(audio);
    // Reads the member at click time, so the service is stored first.
    OnClick().AddListener([this] { _audio->PlayClick(); });
}

void UIBaseButton::OnDestroy()
{
    Button::OnDestroy();
    OnClick().RemoveAllListeners();
}

}  // namespace Quorvane::UI::Common
