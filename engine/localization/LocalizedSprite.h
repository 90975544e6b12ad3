#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/References.h"
#include "engine/core/Disposable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace Engine::Localization
{

class LocalizationSystem;

// One authored sprite of a LocalizedSprite: the sprite shown while the locale with `LocaleCode`
// is selected.
struct LocalizedSpriteEntry
{
    std::string LocaleCode;
    Content::AssetRef<Engine::Sprite> Sprite;
};

// Puts the sprite authored for the selected locale into the first image of its object (the object
// itself first, then its descendants depth-first, inactive ones included) and raises
// OnAssetUpdated with it: when it is enabled while a locale is selected, and on every change of
// the selected locale while it is active and enabled. A locale without an entry of its own takes
// the fallback locale's; with neither, nothing changes and nothing is raised. Without a
// localisation system on the current runtime it does nothing. Main thread only.
class LocalizedSprite final : public Component
{
public:
    const std::vector<LocalizedSpriteEntry>& GetEntries() const { return _entries; }
    void SetEntries(std::vector<LocalizedSpriteEntry> entries) { _entries = std::move(entries); }

    // Raised after the sprite was placed into the image (also when the object has no image).
    UI::UIEvent<const std::shared_ptr<const Sprite>&>& OnAssetUpdated() { return _onAssetUpdated; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const LocalizationSystem& system);
    const LocalizedSpriteEntry* Find(const std::string& localeCode) const;

    std::vector<LocalizedSpriteEntry> _entries;
    UI::UIEvent<const std::shared_ptr<const Sprite>&> _onAssetUpdated;
    DisposablePtr _localeSubscription;
};

}  // namespace Engine::Localization
