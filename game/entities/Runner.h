#pragma once

#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/streams/Subject.h"
#include "game/entities/RunnerDirectionalAnimator.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"

namespace Quorvane::Entities
{

// A small walking figure that is not a worker, sent by a move or spawn-runner state: it walks the
// way-point graph (or a list of points) with the walkers' mover and seeker from its own scope,
// faces its walking direction and reports its arrival. While the seeker offers no next point (no
// path, or the path walked) it keeps its last facing. Added to the runner's object by its scope,
// which injects it; main thread only.
class Runner final : public Engine::Component,
                     public Engine::DI::IInjectable,
                     public Engine::DI::IInitializable,
                     public Engine::IDisposable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void RunnerConstruct(std::shared_ptr<RunnerDirectionalAnimator> directionalAnimator,
                         std::shared_ptr<Services::MovementController> movementController,
                         std::shared_ptr<Services::PathSeeker> pathSeeker);
    // Nothing here.
    void Initialize() override {}

    // Emitted in every frame in which the mover stands idle: arrived, or never sent. Callers act
    // on the first emission after they sent the runner.
    const Engine::IObservable<Engine::Unit>& OnFinished() const { return _onFinished; }

    // Walks to `position` along the graph with `pathMode` and `blocked`, facing the way at once.
    void SetTarget(const Engine::Vector3& position, Services::PathSeeker::EPathMode pathMode,
                   Services::MovementController::EPathBecameBlockedBehaviour blocked);
    // Walks `points` in order, facing the way at once.
    void SetPath(std::vector<Engine::Vector3> points);

    // Faces the way, then reports an arrival. Nothing before the injection or after the disposal.
    void Update() override;
    // Lets the scope's services go with the scope (the mover holds the runner's object).
    void Dispose() override;

private:
    void FaceTheWay();

    Engine::Subject<Engine::Unit> _onFinished;
    std::shared_ptr<RunnerDirectionalAnimator> _directionalAnimator;
    std::shared_ptr<Services::MovementController> _movementController;
    std::shared_ptr<Services::PathSeeker> _pathSeeker;
};

}  // namespace Quorvane::Entities
