/*
 * Finds the graphics of one canvas under a screen point. The point is turned into a world point
 * once, then Walk goes depth first through the active objects, testing each rectangle in its own
 * local space and collecting hits in drawing order. RaycastCanvas appends them reversed, so the
 * graphic drawn last comes first.
 */
#include "engine/ui/CanvasRaycast.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine::UI
{

namespace
{

struct RaycastWalk
{
    const Canvas& Root;
    Vector2 ScreenPoint;
    Vector3 WorldPoint;
    std::vector<RaycastResult> Hits;
    // Running number of the next enabled graphic, shared by the whole walk.
    int Depth = 0;
};

bool Contains(const RectTransform& rect, const Vector3& worldPoint)
{
    return rect.GetRect().Contains(rect.GetTransform().InverseTransformPoint(worldPoint).XY());
}

// An object without a RectTransform never clips, even with an active mask on it.
bool ClipsOut(const SceneObject& object, const Vector3& worldPoint)
{
    const Mask* mask = object.GetComponent<Mask>();
    const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
    const bool clips = (mask != nullptr && mask->IsActiveAndEnabled()) ||
                       (rectMask != nullptr && rectMask->IsActiveAndEnabled());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return clips && rect != nullptr && !Contains(*rect, worldPoint);
}

void Walk(SceneObject& object, RaycastWalk& walk)
{
    // Inactive objects take their whole subtree out of the walk.
    if (!object.IsActiveInHierarchy())
    {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>())
    {
        if (!graphic->IsEnabled())
        {
            continue;
        }
        // Counted before the hit test, so depth reflects the drawing order among all enabled
        // graphics reached: if the first and third are hit, their depths are 0 and 2.
        const int depth = walk.Depth++;
        const RectTransform* rect = graphic->GetRectTransform();
        if (graphic->GetRaycastTarget() && rect != nullptr && Contains(*rect, walk.WorldPoint) &&
            CanvasGroup::AllowsRaycasts(object))
        {
            walk.Hits.push_back({&object, graphic, &walk.Root, walk.Root.GetSortingOrder(), depth,
                                 walk.WorldPoint, walk.ScreenPoint});
        }
    }
    // Tested after the object's own graphics, so a mask limits only what lies below it. Outside
    // the mask the children are not visited at all and take no depth numbers.
    if (ClipsOut(object, walk.WorldPoint))
    {
        return;
    }
    for (SceneObject* child : object.GetChildren())
    {
        Walk(*child, walk);
    }
}

}  // namespace

void RaycastCanvas(const Canvas& rootCanvas, Vector2 screenPoint, std::vector<RaycastResult>& results)
{
    RaycastWalk walk{rootCanvas, screenPoint, rootCanvas.ScreenToWorldPoint(screenPoint), {}};
    Walk(rootCanvas.GetSceneObject(), walk);
    // Appended, not assigned, so that hits of canvases cast earlier stay in front.
    results.insert(results.end(), walk.Hits.rbegin(), walk.Hits.rend());
}

}  // namespace Engine::UI
