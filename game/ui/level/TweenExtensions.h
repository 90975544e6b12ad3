#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tweens/Tween.h"
#include "framework/effects/PositionProviders.h"

namespace Quorvane::UI::CoreGame
{

// Moves of overlay elements of a screen-space canvas over points of the level world.
class TweenExtensions final
{
public:
    TweenExtensions() = delete;

    // A tween of a world point from `startWorldPosition` to `endWorldPosition` over `duration`
    // seconds, with the tween library's defaults (its default ease among them); at each of its
    // updates the transform's position becomes that point as the camera shows it on the
    // application's screen. The caller adds ease, delay and identifier and owns the tween. Once the
    // transform's object or the camera is gone the updates write nothing. Throws
    // ArgumentOutOfRangeException for a negative duration.
    static Engine::Tweens::Tween MoveInScreenSpaceWithWorldAnchor(
        Engine::Transform& transform, Engine::Camera& camera,
        std::shared_ptr<const Engine::Application> application, const Engine::Vector3& startWorldPosition,
        const Engine::Vector3& endWorldPosition, float duration);

    // Keeps the transform on the provider's point for `time` seconds of frame time: placed at once,
    // then once a frame in the update phase until the time has run out. With `time` at or below 0
    // it completes at once without moving the transform. A cancellation during one of its frame
    // waits ends it as cancelled; it completes once the transform's object is gone.
    static Engine::Task<void> HoldPosition(Engine::Transform& transform,
                                           std::shared_ptr<Core::VFX::IPositionProvider> provider, float time,
                                           Engine::CancellationToken token);
};

}  // namespace Quorvane::UI::CoreGame
