#pragma once

#include <memory>
#include <span>

#include "game/entities/IRunnerFacade.h"
#include "game/level/WorkerSettings.h"
#include "game/scopes/SceneScope.h"

namespace Quorvane::Scopes
{

// The small scope of one runner, on the runner's own object, which is also its figure's view (with
// a "down" and an "up" child): the runner's settings, its directional animator, its transform,
// effects, path seeker and mover, and the runner itself, added to the object, in the order of
// Steps(). The seeker and the mover are ticked by this scope every frame.
//
// It builds under the level scope of its scene when its object is first active: when a template
// instance is made active, or a runner placed inactive in the level is activated by its state. A
// view without its two children fails the build (logged, as every scope's).
class RunnerScope : public TableScope<RunnerScope>, public Entities::IRunnerFacade
{
public:
    static std::span<const ScopeStep<RunnerScope>> Steps();

    // Authored per runner.
    Services::WorkerSettings WorkerSettings;

    Entities::Runner* GetBuiltRunner() const override;
    Engine::SceneObject& GetRunnerObject() const override { return GetSceneObject(); }

protected:
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override;
};

}  // namespace Quorvane::Scopes
