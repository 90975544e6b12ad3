#pragma once

#include <memory>

#include "engine/localization/LocalizedSprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIEvent.h"

namespace Quorvane::UI
{

// Keeps the first image of its object invisible until the localized sprite for it has arrived:
// transparent white from creation, opaque white once the object's first localized-sprite
// component placed its sprite, whatever colour the image was authored with. A sprite placed
// before this component woke (a localized sprite listed before it on the object) counts as
// arrived.
class HideNonLocalizedImage : public Engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override;

    // Listens to the localized sprite: the image becomes opaque white.
    void OnAssetUpdated(const std::shared_ptr<const Engine::Sprite>& sprite);

private:
    Engine::Ref<Engine::Localization::LocalizedSprite> _localizedSprite;
    Engine::UI::ListenerId _listener = 0;
};

}  // namespace Quorvane::UI
