#pragma once

#include "engine/math/Vector3.h"
#include "engine/streams/Observable.h"

namespace Quorvane::UI::CoreGame
{

// What a progress bar over the world shows, asked anew each time the bar needs it: a worker's
// work, a timed state's countdown, a multi-step object's advance. Main thread only.
class IProgressBarProvider
{
public:
    virtual ~IProgressBarProvider() = default;

    // The steps of a stepped bar.
    virtual int GetSteps() const { return 2; }
    // The filled fraction, 0 to 1.
    virtual float GetProgress() const = 0;
    // The world point the bar sits over.
    virtual Engine::Vector3 GetPosition() const = 0;
    // Its first value tells that the provider is gone: its bar is removed then.
    virtual const Engine::IObservable<Engine::Unit>& OnDispose() const = 0;
};

}  // namespace Quorvane::UI::CoreGame
