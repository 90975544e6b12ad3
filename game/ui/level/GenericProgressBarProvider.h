#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/streams/Observable.h"
#include "game/ui/level/IProgressBarProvider.h"

namespace Quorvane::UI::CoreGame
{

// A progress bar's provider made of three functions, each called anew on every question; the bar
// has the default two steps.
class GenericProgressBarProvider final : public IProgressBarProvider
{
public:
    using DisposeSignal = std::function<const Engine::IObservable<Engine::Unit>&()>;

    // Each function must be callable.
    GenericProgressBarProvider(std::function<float()> getProgress,
                               std::function<Engine::Vector3()> getPosition, DisposeSignal getDispose);

    float GetProgress() const override { return _getProgress(); }
    Engine::Vector3 GetPosition() const override { return _getPosition(); }
    const Engine::IObservable<Engine::Unit>& OnDispose() const override { return _getDispose(); }

private:
    std::function<float()> _getProgress;
    std::function<Engine::Vector3()> _getPosition;
    DisposeSignal _getDispose;
};

}  // namespace Quorvane::UI::CoreGame
