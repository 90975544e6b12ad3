#pragma once

#include <memory>
#include <span>

#include "game/level/WorkerSettings.h"
#include "game/scopes/SceneScope.h"

namespace Quorvane::Scopes
{

// The small scope of one worker, on the worker's own object: the worker's settings, effects, path
// seeker, mover and queue of AI steps, its transform, its figure's directional animator and the
// worker itself, in the order of Steps(). The mover and the queue are ticked by this scope every
// frame.
//
// It builds under the level scope of its scene when its component wakes, so the level scope's
// object must come before the worker's in the scene (the level scope wakes first), and the
// worker's figure stands on the worker's object or below it. A scene without a built level scope
// fails the build (logged, as every scope's).
class WorkerScope : public TableScope<WorkerScope>
{
public:
    static std::span<const ScopeStep<WorkerScope>> Steps();

    // Authored per worker.
    Services::WorkerSettings WorkerSettings;

protected:
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override;
};

}  // namespace Quorvane::Scopes
