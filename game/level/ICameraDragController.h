#pragma once

#include "engine/math/Vector2.h"
#include "engine/streams/Observable.h"

namespace Quorvane::Services
{

// The level's tap-and-drag input as the camera modes drive it: whether a press may become a drag,
// the drag's start, its camera moves and its end. The level's tap-and-drag controller implements
// it and registers as it; the camera modes reach it through CoreGameCameraService::GetController.
// Main thread only.
class ICameraDragController
{
public:
    virtual ~ICameraDragController() = default;

    // While false a press is a tap at once and never becomes a drag.
    virtual void SetDragEnabled(bool enabled) = 0;
    // Forgets the press or drag in progress: the button reads released and nothing is pending.
    virtual void StopDrag() = 0;

    // A press became a drag.
    virtual const Engine::IObservable<Engine::Unit>& OnStartDrag() const = 0;
    // The world offset by which the view should move in this frame of the drag.
    virtual const Engine::IObservable<Engine::Vector2>& OnCameraDrag() const = 0;
    // The finger lifted after a drag.
    virtual const Engine::IObservable<Engine::Unit>& OnEndDrag() const = 0;
};

}  // namespace Quorvane::Services
