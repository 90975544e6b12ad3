/*
 * Ties a scene object's position to a provider by fetching or adding the PositionHolder on it and
 * handing over the provider and token, both moved in, so repeated calls share one holder.
 */
#include "game/ui/level/PositionHolderExtensions.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

PositionHolder& PositionHolderExtensions::HoldPositionByProvider(
    Engine::Transform& transform, std::shared_ptr<Core::VFX::IPositionProvider> provider,
    Engine::CancellationToken token)
{
    auto& holder = Core::Extensions::SceneObjectExtensions::GetOrAddComponent<PositionHolder>(
        transform.GetSceneObject());
    holder.SetProvider(std::move(provider), std::move(token));
    return holder;
}

}  // namespace Quorvane::UI::CoreGame
