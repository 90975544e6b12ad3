/*
 * Shows a character from five directions with three animated views, by mirroring two of them.
 * Injection runs DirectionalAnimatorConstruct, which fills the direction table and the animator
 * group that the other methods work on, so it has to come first. A movement vector is reduced to a
 * horizontal and a vertical side, steadied against small wobbles, mapped to a direction and looked
 * up in the table. Parameters go to the group of all three animators, and events from the listener
 * component are passed on to this class's own subscribers.
 */
#include "game/level/DirectionalAnimator.h"

#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/WorkerAnimatorEventListener.h"

namespace Quorvane::Services
{

using Engine::Animation::Animator;

namespace
{

// Below this share of the vector's length a component that changed side is taken as a wobble.
constexpr float HysteresisThreshold = 0.2f;

template <class E>
E SideOf(float component, E positive, E zero, E negative)
{
    // NaN fails both comparisons below and would pass as zero, so it is refused first.
    if (std::isnan(component))
    {
        throw Engine::ArgumentOutOfRangeException("A direction's component is not a number.");
    }
    if (component > 0.0f)
    {
        return positive;
    }
    return component < 0.0f ? negative : zero;
}

}  // namespace

void DirectionalAnimator::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &DirectionalAnimator::DirectionalAnimatorConstruct);
}

void DirectionalAnimator::DirectionalAnimatorConstruct()
{
    auto& listener = GetSceneObject().GetOrAddComponent<WorkerAnimatorEventListener>();
    RegisterDisposable(listener.AnimationEvent().Subscribe([this](const std::string& name)
                                                           { _onAnimationEvent.OnNext(name); }));

    _animators = {DownLeft, UpRight, Down};
    for (const auto& animator : _animators)
    {
        if (!animator)
        {
            continue;
        }
        // Skeletons are initialized before the first SetDireciton at the end of this method, which
        // may activate a view and advance its animator at once.
        if (auto* skeleton = animator->GetSceneObject().GetComponent<Engine::Animation::SkeletonComponent>())
        {
            skeleton->Initialize(true);
        }
    }
    _animatorGroup =
        Core::AnimatorGroup(std::vector<Engine::Ref<Animator>>(_animators.begin(), _animators.end()));
    // There is no view of its own for DownRight or UpLeft: they reuse DownLeft and UpRight with
    // the x scale flipped.
    _directionSettings[static_cast<std::size_t>(EDirection::UpRight)] = {UpRight, false};
    _directionSettings[static_cast<std::size_t>(EDirection::DownRight)] = {DownLeft, true};
    _directionSettings[static_cast<std::size_t>(EDirection::Down)] = {Down, false};
    _directionSettings[static_cast<std::size_t>(EDirection::DownLeft)] = {DownLeft, false};
    _directionSettings[static_cast<std::size_t>(EDirection::UpLeft)] = {UpRight, true};
    SetDireciton(EDirection::Down);
}

void DirectionalAnimator::SetDireciton(EDirection direction)
{
    const DirectionSettings& settings = _directionSettings.at(static_cast<std::size_t>(direction));
    for (const auto& animator : _animators)
    {
        if (!animator)
        {
            continue;
        }
        Engine::SceneObject& view = animator->GetSceneObject();
        const bool active = animator == settings.ActiveState;
        // Only a real change switches the view. One that has just become active is advanced by
        // this frame's delta time at once; doing so on every call would make a view that is
        // already showing run too fast.
        if (active != view.IsActiveSelf())
        {
            view.SetActive(active);
            if (active)
            {
                animator->Advance(Engine::Runtime::Current().GetLoop().Time().DeltaTime);
            }
        }
        Engine::Transform& transform = view.GetTransform();
        Engine::Vector3 scale = transform.GetLocalScale();
        // Taking the absolute value first makes repeated calls harmless: a scale of -1.5 stays
        // -1.5 when flipped and becomes 1.5 when not.
        scale.X = settings.FlipX ? -std::abs(scale.X) : std::abs(scale.X);
        transform.SetLocalScale(scale);
    }
}

void DirectionalAnimator::SetDireciton(Engine::Vector2 vector, bool force)
{
    EHorizontalDirection horizontal =
        SideOf(vector.X, EHorizontalDirection::Right, EHorizontalDirection::Zero, EHorizontalDirection::Left);
    EVerticalDirection vertical =
        SideOf(vector.Y, EVerticalDirection::Up, EVerticalDirection::Zero, EVerticalDirection::Down);
    const Engine::Vector2 normalized = vector.Normalized();
    // A component that changed side must reach a fifth of the length to count. After Down, the
    // vector (3, 0.3) has a normalized y of about 0.1, so vertical stays Down and the result is
    // DownRight, not UpRight. A zero vector skips this and gives Down.
    if (!force && normalized != Engine::Vector2::Zero())
    {
        if (vertical != _latestVerticalDirection && std::abs(normalized.Y) < HysteresisThreshold)
        {
            vertical = _latestVerticalDirection;
        }
        if (horizontal != _latestHorizontalDirection && std::abs(normalized.X) < HysteresisThreshold)
        {
            horizontal = _latestHorizontalDirection;
        }
    }
    // The steadied sides are stored, not the raw ones, so a slow drift is still measured against
    // the side last shown.
    _latestHorizontalDirection = horizontal;
    _latestVerticalDirection = vertical;
    SetDireciton(ToDirection(horizontal, vertical));
}

// Uses the raw sides, without the wobble check, and leaves the remembered sides alone.
DirectionalAnimator::EDirection DirectionalAnimator::DirectionOf(Engine::Vector2 vector)
{
    return ToDirection(
        SideOf(vector.X, EHorizontalDirection::Right, EHorizontalDirection::Zero, EHorizontalDirection::Left),
        SideOf(vector.Y, EVerticalDirection::Up, EVerticalDirection::Zero, EVerticalDirection::Down));
}

DirectionalAnimator::EDirection DirectionalAnimator::ToDirection(EHorizontalDirection horizontal,
                                                                 EVerticalDirection vertical)
{
    // A vertical side of Zero counts as down: (-2, 0) gives DownLeft. Straight up has no view of
    // its own and is shown as UpRight.
    switch (horizontal)
    {
        case EHorizontalDirection::Left:
            return vertical == EVerticalDirection::Up ? EDirection::UpLeft : EDirection::DownLeft;
        case EHorizontalDirection::Zero:
            return vertical == EVerticalDirection::Up ? EDirection::UpRight : EDirection::Down;
        case EHorizontalDirection::Right:
            return vertical == EVerticalDirection::Up ? EDirection::UpRight : EDirection::DownRight;
    }
    return EDirection::Down;
}

void DirectionalAnimator::SetBool(std::string_view name, bool value)
{
    _animatorGroup.SetBool(name, value);
}

void DirectionalAnimator::SetFloat(std::string_view name, float value)
{
    _animatorGroup.SetFloat(name, value);
}

void DirectionalAnimator::SetInteger(std::string_view name, int value)
{
    _animatorGroup.SetInteger(name, value);
}

void DirectionalAnimator::SetTrigger(std::string_view name)
{
    _animatorGroup.SetTrigger(name);
}

bool DirectionalAnimator::GetBool(std::string_view name) const
{
    return _animatorGroup.GetBool(name);
}

float DirectionalAnimator::GetFloat(std::string_view name) const
{
    return _animatorGroup.GetFloat(name);
}

int DirectionalAnimator::GetInteger(std::string_view name) const
{
    return _animatorGroup.GetInteger(name);
}

bool DirectionalAnimator::IsPlayingTag(std::string_view tag) const
{
    return _animatorGroup.IsPlayingTag(tag);
}

void DirectionalAnimator::Pause(bool paused)
{
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            // Resuming sets the speed to 1, whatever it was before the pause.
            animator->SetSpeed(paused ? 0.0f : 1.0f);
        }
    }
}

void DirectionalAnimator::HideAll()
{
    // The hiding lasts until the next SetDireciton, which finds the view of its direction inactive
    // and turns it on again.
    for (const auto& animator : _animators)
    {
        if (animator)
        {
            animator->GetSceneObject().SetActive(false);
        }
    }
}

}  // namespace Quorvane::Services
