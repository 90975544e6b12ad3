#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/tasks/Cancellation.h"
#include "framework/effects/PositionProviders.h"

namespace Quorvane::UI::CoreGame
{

// Keeps its object on a provider's point: in every frame's late update, after the frame's updates,
// ticks and tweens, the object's world position becomes the provider's GetScreenPosition (for an
// element of a screen-space canvas, that screen pixel); the rotation is never touched. It stops
// for good once its token is cancelled, and does nothing without a provider. Like every component
// it is not stepped while its object is inactive. An object carries at most one
// (PositionHolderExtensions::HoldPositionByProvider); it stays on a pooled view, and the view's
// next hold renews it. Main thread only.
class PositionHolder final : public Engine::Component
{
public:
    // Follows `provider` from now on, until `token` is cancelled, in place of what it followed;
    // the object is placed at once, so it is in place before the next frame is drawn. A token
    // already cancelled leaves the object where it is.
    void SetProvider(std::shared_ptr<Core::VFX::IPositionProvider> provider, Engine::CancellationToken token);

    void LateUpdate() override;

private:
    void Step();

    std::shared_ptr<Core::VFX::IPositionProvider> _provider;
    Engine::CancellationToken _token;
};

}  // namespace Quorvane::UI::CoreGame
