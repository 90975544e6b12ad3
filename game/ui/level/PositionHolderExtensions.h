#pragma once

#include <memory>

#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "framework/effects/PositionProviders.h"
#include "game/ui/level/PositionHolder.h"

namespace Quorvane::UI::CoreGame
{

class PositionHolderExtensions final
{
public:
    PositionHolderExtensions() = delete;

    // Keeps the transform's object on `provider` until `token` is cancelled, through the object's
    // one PositionHolder (added when it has none): a second call replaces the provider and the token
    // of the first. Returns that holder.
    static PositionHolder& HoldPositionByProvider(Engine::Transform& transform,
                                                  std::shared_ptr<Core::VFX::IPositionProvider> provider,
                                                  Engine::CancellationToken token);
};

}  // namespace Quorvane::UI::CoreGame
