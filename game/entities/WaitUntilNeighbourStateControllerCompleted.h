#pragma once

#include <memory>

#include "game/entities/WaitUntilConditionBase.h"
#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met when the controller of the first other object on the hosting object's way point completes,
// or at the start when it is complete already (else a wait begun after that completion could
// never end). A missing way point or neighbour controller is reported as an assertion and the
// condition never signals.
class WaitUntilNeighbourStateControllerCompleted final : public WaitUntilConditionBase
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilNeighbourStateControllerCompletedConstruct(
        std::shared_ptr<Services::WayPointPathGraph> pathGraph);

    void Initialize(States::IState& state) override;
    void Dispose() override { _compositeDisposable->Dispose(); }

private:
    std::shared_ptr<Services::WayPointPathGraph> _pathGraph;
};

}  // namespace Quorvane::Entities::StateController::Conditions
