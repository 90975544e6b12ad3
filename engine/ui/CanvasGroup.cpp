/*
 * Works out which group settings apply to an object and tells selectables when the answer may have
 * changed. The three static queries share one upward walk, ForEachApplyingGroup, and differ only
 * in what their visitor gathers and when it stops. Nothing is cached, so a query costs a walk up
 * the hierarchy each time.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI
{

template <class F>
void CanvasGroup::ForEachApplyingGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* current = &object; current != nullptr; current = current->GetParent())
    {
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>())
        {
            // Checked before the ignore flag, so a disabled group cannot cut off the groups above
            // it.
            if (!group->IsActiveAndEnabled())
            {
                continue;
            }
            // The group is visited before its ignore flag ends the walk, so its own settings still
            // count. Any groups left on the same object are cut off too.
            if (!visit(*group) || group->_ignoreParentGroups)
            {
                return;
            }
        }
    }
}

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (_interactable == interactable)
    {
        return;
    }
    _interactable = interactable;
    RefreshSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    if (_ignoreParentGroups == ignore)
    {
        return;
    }
    // The change can bring in or shut out a non-interactable group higher up, so selectables below
    // may need a new state.
    _ignoreParentGroups = ignore;
    RefreshSelectables();
}

// Nested alphas multiply: 0.5 inside 0.5 gives 0.25. An object without groups gets 1.
float CanvasGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachApplyingGroup(object,
                         [&alpha](const CanvasGroup& group)
                         {
                             alpha *= group._alpha;
                             return true;
                         });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    ForEachApplyingGroup(object,
                         [&allowed](const CanvasGroup& group)
                         {
                             // Overwriting is enough for a logical AND, since the walk stops at
                             // the first group that says no. With no groups the initial true
                             // stands.
                             allowed = group._interactable;
                             return allowed;
                         });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForEachApplyingGroup(object,
                         [&allowed](const CanvasGroup& group)
                         {
                             allowed = group._blocksRaycasts;
                             return allowed;
                         });
    return allowed;
}

void CanvasGroup::RefreshSelectables()
{
    for (Selectable* selectable : GetSceneObject().GetComponentsInChildren<Selectable>(true))
    {
        selectable->RefreshState();
    }
}

}  // namespace Engine::UI
