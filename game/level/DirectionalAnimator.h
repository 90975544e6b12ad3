#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/streams/Subject.h"
#include "framework/components/AnimatorGroup.h"
#include "framework/core/CoreComponent.h"

namespace Quorvane::Services
{

// Draws a walker from three views, each a skeleton with its own animation-state controller on a
// child object: one facing down-left, one up-right, one straight down. It shows the view that
// matches a direction, mirrored for down-right and up-left, drives the parameters of all three at
// once, and republishes the animation events of their clips. A scene component of the walker,
// injected by the walker's scope; main thread only.
//
// Facing from a vector keeps a little hysteresis: a component that changed side (to zero
// included) while it is below 0.2 of the vector's length keeps its previous side, so a walk whose
// weaker component wobbles around zero keeps its facing, and a straight vertical walk keeps the
// last left or right. A caller with a firm direction (a work direction) forces it instead. Both
// sides start at left and up.
class DirectionalAnimator final : public Core::CoreComponent, public Engine::DI::IInjectable
{
public:
    enum class EDirection : std::int32_t
    {
        UpRight = 0,
        DownRight = 1,
        Down = 2,
        DownLeft = 3,
        UpLeft = 4,
    };

    enum class EHorizontalDirection : std::int32_t
    {
        Left = 0,
        Zero = 1,
        Right = 2,
    };

    enum class EVerticalDirection : std::int32_t
    {
        Up = 0,
        Zero = 1,
        Down = 2,
    };

    // What a direction shows: the controller whose view is active, and whether every view is
    // mirrored horizontally.
    struct DirectionSettings
    {
        Engine::Ref<Engine::Animation::Animator> ActiveState;
        bool FlipX = false;
    };

    // Authored: the controllers of the three views, each on the object of its view.
    Engine::Ref<Engine::Animation::Animator> DownLeft;
    Engine::Ref<Engine::Animation::Animator> UpRight;
    Engine::Ref<Engine::Animation::Animator> Down;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Listens to the views' clips through an event listener on its own object, rebuilds each
    // view's skeleton from its data, and shows Down.
    void DirectionalAnimatorConstruct();

    // Shows the view of `direction` and mirrors all three views as it says. The view that becomes
    // active is advanced by the frame's delta at once, so it has a pose in this frame; the
    // direction already shown only gets its mirroring applied again.
    void SetDireciton(EDirection direction);
    // Shows the direction `vector` points to (see the class comment). A component that is not a
    // number is an ArgumentOutOfRangeException; a zero vector faces Down.
    void SetDireciton(Engine::Vector2 vector, bool force);
    // The direction `vector` points to, without hysteresis: up-right or down-right for x > 0,
    // up-left or down-left for x < 0, and for x = 0 up-right when y > 0, else down (a zero vector
    // included). Throws ArgumentOutOfRangeException for a component that is not a number.
    static EDirection DirectionOf(Engine::Vector2 vector);

    // Parameters reach the three controllers; reads come from DownLeft's.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // Whether the first active view's controller is in a state tagged `tag` on layer 0; false
    // while every view is hidden.
    bool IsPlayingTag(std::string_view tag) const;

    // Speed 0 on the three controllers while paused, 1 otherwise.
    void Pause(bool paused);
    // Hides the three views until the next SetDireciton.
    void HideAll();

    // The names of the events the views' clips call, as the event listener hears them.
    const Engine::IObservable<std::string>& OnAnimationEvent() const { return _onAnimationEvent; }

private:
    static EDirection ToDirection(EHorizontalDirection horizontal, EVerticalDirection vertical);

    std::array<Engine::Ref<Engine::Animation::Animator>, 3> _animators;
    // Empty until constructed: it sets nothing and reads false or 0.
    Core::AnimatorGroup _animatorGroup{{}};
    // Indexed by EDirection.
    std::array<DirectionSettings, 5> _directionSettings;
    EHorizontalDirection _latestHorizontalDirection = EHorizontalDirection::Left;
    EVerticalDirection _latestVerticalDirection = EVerticalDirection::Up;
    Engine::Subject<std::string> _onAnimationEvent;
};

}  // namespace Quorvane::Services
