/*
 * Hides an image through its colour and shows it again on the first sprite update, whether that
 * comes through the event or was already in place at Awake.
 */
#include "game/ui/common/HideNonLocalizedImage.h"

#include "engine/ui/Image.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI
{

using Core::Extensions::ComponentExtensions;

void HideNonLocalizedImage::Awake()
{
    if (auto* image = ComponentExtensions::Q1<Engine::UI::Image>(*this))
    {
        // Only the colour changes; the image component stays enabled.
        image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    auto* sprite = ComponentExtensions::Q1<Engine::Localization::LocalizedSprite>(*this);
    if (sprite == nullptr)
    {
        return;
    }
    _localizedSprite = sprite;
    _listener = sprite->OnAssetUpdated().AddListener(
        [this](const std::shared_ptr<const Engine::Sprite>& updated) { OnAssetUpdated(updated); });
    // A sprite placed before the listener was added raises no event here, so it is handled by
    // hand.
    if (sprite->GetCurrentSprite() != nullptr)
    {
        OnAssetUpdated(sprite->GetCurrentSprite());
    }
}

void HideNonLocalizedImage::OnDestroy()
{
    // Empty when Awake found no localized sprite, and then there is no listener to remove.
    if (Engine::Localization::LocalizedSprite* sprite = _localizedSprite.Get())
    {
        sprite->OnAssetUpdated().RemoveListener(_listener);
    }
}

void HideNonLocalizedImage::OnAssetUpdated(const std::shared_ptr<const Engine::Sprite>&)
{
    if (auto* image = ComponentExtensions::Q1<Engine::UI::Image>(*this))
    {
        image->SetColor(Engine::Color::White());
    }
}

}  // namespace Quorvane::UI
