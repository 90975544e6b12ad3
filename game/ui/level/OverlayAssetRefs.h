#pragma once

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/render/Sprite.h"

namespace Quorvane::UI::CoreGame
{

// The authored references the level layout's overlay records hold: a view template, a sprite.
using OverlayTemplateRef = Engine::Content::AssetRef<Engine::Content::Template>;
using OverlaySpriteRef = Engine::Content::AssetRef<Engine::Sprite>;

}  // namespace Quorvane::UI::CoreGame
