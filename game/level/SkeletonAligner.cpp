/*
 * Lays items out along a polyline by reading the corners from one container and writing positions
 * and names to the children of another. Align works from the hierarchy as it stands and keeps
 * nothing between calls, so it can be run again after the path or items change.
 */
#include "game/level/SkeletonAligner.h"

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "framework/components/LineEvaluator.h"

namespace Quorvane::Services
{
namespace
{

// Looks at the child's own active flag, not its parents'. Inactive items take no share of the path
// and keep their place and name.
std::vector<Engine::SceneObject*> ActiveChildren(const Engine::SceneObject& container)
{
    std::vector<Engine::SceneObject*> children = container.GetChildren();
    std::erase_if(children, [](const Engine::SceneObject* child) { return !child->IsActiveSelf(); });
    return children;
}

}  // namespace

void SkeletonAligner::Align()
{
    Engine::SceneObject* path = PathContainer.Get();
    Engine::SceneObject* content = ContentContainer.Get();
    if (path == nullptr || content == nullptr)
    {
        return;
    }
    const std::vector<Engine::SceneObject*> items = ActiveChildren(*content);
    if (items.empty())
    {
        return;
    }
    std::vector<Engine::Vector2> corners;
    for (const Engine::SceneObject* corner : ActiveChildren(*path))
    {
        const Engine::Vector3 position = corner->GetTransform().GetLocalPosition();
        corners.emplace_back(position.X, position.Y);
    }
    const Core::LineEvaluator line(std::move(corners));
    const float share = line.GetTotalDistance() / static_cast<float>(items.size());
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        // A path 12 long with 3 items gives shares of 4 and places the items at 2, 6 and 10,
        // leaving half a share free at both ends.
        const Engine::Vector2 point = line.Evaluate(share * (static_cast<float>(k) + 0.5f));
        items[k]->GetTransform().SetLocalPosition({point.X, point.Y, 0.0f});
        items[k]->SetName(Engine::Format("{0:000}_Item", static_cast<int>(k)));
    }
}

}  // namespace Quorvane::Services
