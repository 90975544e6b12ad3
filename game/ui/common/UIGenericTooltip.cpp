/*
 * Shows a localized text with an optional backdrop and closes both on a click. Awake picks the one
 * button that closes the tooltip, and its subscription lasts until OnDestroy.
 */
#include "game/ui/common/UIGenericTooltip.h"

#include "engine/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/ui/common/ButtonClicks.h"

namespace Quorvane::UI::Common
{

using Core::Extensions::SceneObjectExtensions;

void UIGenericTooltip::Show(const Engine::Localization::LocalizedString& entry)
{
    // The text is set before the tooltip is activated, so it does not appear with the previous
    // entry.
    SetTextEntry(entry);
    Toggle(true);
}

void UIGenericTooltip::SetTextEntry(const Engine::Localization::LocalizedString& entry)
{
    if (auto* text = SceneObjectExtensions::Q1<Engine::Localization::LocalizedText>(GetSceneObject()))
    {
        text->SetEntry(entry);
    }
}

void UIGenericTooltip::Toggle(bool visible)
{
    if (Engine::SceneObject* backdrop = Backdrop.Get())
    {
        backdrop->SetActive(visible);
    }
    GetSceneObject().SetActive(visible);
}

void UIGenericTooltip::Awake()
{
    Engine::UI::Button* button = nullptr;
    if (Engine::SceneObject* backdrop = Backdrop.Get())
    {
        button = SceneObjectExtensions::Q1<Engine::UI::Button>(*backdrop);
    }
    // The tooltip's own button serves only when there is no backdrop or the backdrop has no
    // button.
    if (button == nullptr)
    {
        button = SceneObjectExtensions::Q1<Engine::UI::Button>(GetSceneObject());
    }
    if (button != nullptr)
    {
        _closeSubscription = ClickStream(*button).Subscribe([this](Engine::Unit) { Toggle(false); });
    }
}

void UIGenericTooltip::OnDestroy()
{
    // Moved out of the member before disposal; it is empty when Awake found no button.
    if (auto subscription = std::move(_closeSubscription))
    {
        subscription->Dispose();
    }
}

}  // namespace Quorvane::UI::Common
