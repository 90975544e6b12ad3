#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/WaitUntilConditionBase.h"
#include "game/level/WayPointPathGraph.h"

namespace Quorvane::Entities::StateController::Conditions
{

// Met when a path without blockers leads from the hosting object's way point to Target's (each the
// point holding the object, else the nearest one): checked at the start and at every change of
// the way-point network. A missing target or way point is reported as an assertion and the
// condition never signals.
class WaitUntilPathExists final : public WaitUntilConditionBase
{
public:
    // Authored.
    Engine::Ref<Engine::SceneObject> Target;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void WaitUntilPathExistsConstruct(std::shared_ptr<Services::WayPointPathGraph> pathGraph);

    void Initialize(States::IState& state) override;
    void Dispose() override { _compositeDisposable->Dispose(); }
    std::vector<Engine::SceneObject*> GetReferencedObjects() const override;

private:
    Services::WayPoint* WayPointOf(Engine::SceneObject& object) const;

    std::shared_ptr<Services::WayPointPathGraph> _pathGraph;
};

}  // namespace Quorvane::Entities::StateController::Conditions
