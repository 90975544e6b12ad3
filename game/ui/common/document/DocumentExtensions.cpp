/*
 * Animates an element's style scale through a getter and a setter that share a weak pointer, so a
 * running tween does not keep the element alive.
 */
#include "game/ui/common/document/DocumentExtensions.h"

#include "engine/math/Vector2.h"
#include "engine/tweens/Tweens.h"

namespace Quorvane::UI::Common
{

Engine::Tweens::Tween DocumentExtensions::TweenScale(Engine::UI::Document::VisualElement& element,
                                                     const Engine::Vector3& target, float duration)
{
    std::weak_ptr<Engine::UI::Document::VisualElement> weak = element.shared_from_this();
    return Engine::Tweens::To(
        [weak, target]
        {
            // The style scale has only x and y, so z is taken from the target and stays constant:
            // from scale (1, 1) to target (2, 2, 5) the tween runs from (1, 1, 5) to (2, 2, 5).
            const auto alive = weak.lock();
            // A released element has nothing left to move: start where the tween ends.
            return alive != nullptr ? Engine::Vector3(alive->GetStyle().Scale, target.Z) : target;
        },
        [weak](const Engine::Vector3& scale)
        {
            if (const auto alive = weak.lock())
            {
                alive->GetStyle().Scale = Engine::Vector2(scale.X, scale.Y);
            }
        },
        target, duration);
}

}  // namespace Quorvane::UI::Common
