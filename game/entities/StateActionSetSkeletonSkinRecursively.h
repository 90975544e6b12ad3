#pragma once

#include <memory>
#include <string>

#include "game/entities/StateActionBase.h"
#include "game/entities/TargetSceneObjectSelector.h"

namespace Quorvane::Entities::StateController::Actions
{

// Dresses every skeleton under a chosen object in a skin: a named one, or the skin the state's
// own skeleton wears.
class StateActionSetSkeletonSkinRecursively final : public StateActionBase
{
public:
    // Authored: the object whose skeletons (its own and its descendants', inactive included) are
    // dressed; whether the skin is copied from the first skeleton on the state's object or below
    // it (else on its controller's object or below it), or named by SkinName.
    std::shared_ptr<TargetSceneObjectSelector> Target;
    bool CopyMySkin = false;
    std::string SkinName;

    void Inject(Engine::DI::IObjectResolver& resolver) override { KeepResolver(resolver); }

    // Builds a target skeleton not built yet; one that stays unbuilt, or whose data has no skin of
    // that name, keeps its skin. An empty skin name changes nothing. The selector's errors reach
    // the caller; so does ArgumentNullException without a selector or a target object.
    void Execute(States::IState& state) override;
};

}  // namespace Quorvane::Entities::StateController::Actions
