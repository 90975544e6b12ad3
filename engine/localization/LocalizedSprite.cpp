/*
 * Keeps an image's sprite in step with the selected locale. While the component is enabled, a
 * subscription calls Apply on every locale change, and OnEnable calls it once directly for a
 * locale selected earlier. Apply finds the entry by locale code, then gives its sprite to the
 * image and after that to the listeners.
 */
#include "engine/localization/LocalizedSprite.h"

#include <utility>

#include "engine/Runtime.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/ui/Image.h"

namespace Engine::Localization
{

void LocalizedSprite::OnEnable()
{
    LocalizationSystem* system =
        Runtime::HasCurrent() ? Runtime::Current().GetServices().TryGet<LocalizationSystem>() : nullptr;
    if (system == nullptr)
    {
        return;
    }
    _localeSubscription =
        system->SelectedLocaleChanged().Subscribe([this, system](const Locale&) { Apply(*system); });
    Apply(*system);
}

void LocalizedSprite::OnDisable()
{
    // The handler captured `this`, so it must go here; otherwise a disabled component would keep
    // changing its image.
    if (auto subscription = std::move(_localeSubscription))
    {
        subscription->Dispose();
    }
}

void LocalizedSprite::Apply(const LocalizationSystem& system)
{
    const std::optional<Locale>& selected = system.SelectedLocale();
    if (!selected.has_value())
    {
        return;
    }
    const LocalizedSpriteEntry* entry = Find(selected->Code);
    if (entry == nullptr)
    {
        if (const std::optional<Locale> fallback = system.FallbackLocale())
        {
            // With an entry for 'en' alone and 'en' as the fallback, selecting 'de' shows the 'en'
            // sprite.
            entry = Find(fallback->Code);
        }
    }
    if (entry == nullptr)
    {
        return;
    }
    // Held here: a listener may replace the entries.
    const std::shared_ptr<const Sprite> sprite = entry->Sprite.Asset();
    if (auto* image = GetSceneObject().GetComponentInChildren<UI::Image>(true))
    {
        image->SetSprite(sprite);
    }
    _onAssetUpdated.Invoke(sprite);
}

const LocalizedSpriteEntry* LocalizedSprite::Find(const std::string& localeCode) const
{
    for (const LocalizedSpriteEntry& entry : _entries)
    {
        if (entry.LocaleCode == localeCode)
        {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace Engine::Localization
