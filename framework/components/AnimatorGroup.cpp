/*
 * Fans parameter writes out to a fixed list of weakly held animators and answers each read from a
 * single one. Dead references stay in the list and are skipped on every write, so the others keep
 * their positions. The parameter getters go through First, which looks at the front entry alone,
 * while the tag query searches for the first active animator.
 */
#include "framework/components/AnimatorGroup.h"

#include "engine/scene/SceneObject.h"

namespace Quorvane::Core
{

using Engine::Animation::Animator;

AnimatorGroup::AnimatorGroup(std::vector<Engine::Ref<Animator>> animators) : _animators(std::move(animators))
{
}

void AnimatorGroup::SetBool(std::string_view name, bool value)
{
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            animator->SetBool(name, value);
        }
    }
}

void AnimatorGroup::SetFloat(std::string_view name, float value)
{
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            animator->SetFloat(name, value);
        }
    }
}

void AnimatorGroup::SetInteger(std::string_view name, int value)
{
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            animator->SetInteger(name, value);
        }
    }
}

void AnimatorGroup::SetTrigger(std::string_view name)
{
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            animator->SetTrigger(name);
        }
    }
}

Animator* AnimatorGroup::First() const
{
    // Null as well when the front animator is destroyed, even if later ones live; the getters then
    // fall back to false or 0.
    return _animators.empty() ? nullptr : _animators.front().Get();
}

bool AnimatorGroup::GetBool(std::string_view name) const
{
    const Animator* first = First();
    return first != nullptr && first->GetBool(name);
}

float AnimatorGroup::GetFloat(std::string_view name) const
{
    const Animator* first = First();
    return first != nullptr ? first->GetFloat(name) : 0.0f;
}

int AnimatorGroup::GetInteger(std::string_view name) const
{
    const Animator* first = First();
    return first != nullptr ? first->GetInteger(name) : 0;
}

bool AnimatorGroup::IsPlayingTag(std::string_view tag) const
{
    for (const auto& animator : _animators)
    {
        if (animator && animator->GetSceneObject().IsActiveSelf())
        {
            // This animator decides alone: without the tag the answer is false, even if a later
            // active one carries it.
            return animator->GetCurrentAnimatorStateInfo(0).IsTag(tag);
        }
    }
    return false;
}

}  // namespace Quorvane::Core
