#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "engine/di/IObjectResolver.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/entities/IRunnerFacade.h"
#include "game/entities/IStateController.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/SavedLevelActionsService.h"
#include "game/entities/State.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"

namespace Quorvane::Entities::StateController::States
{

// Sends a runner from its object to a destination (the level's start object, a point, another
// object, or along offsets from the state) and completes at once or when the runner arrives. On
// arrival the runner hides, and it may complete the current state of the destination's controller
// or set it to a chosen state; while that effect is pending a saved level action records it, so an
// interrupted level carries it out on resume. One runner per state, made from the template once
// (a frame after the state's initialisation, or at the first entry) as a child scope of the level
// and reused on every entry.
//
// One trip carries at most one effect: sending the runner again first drops a pending effect and
// its saved action. An entry by the controller's restore arms no effect (the saved action of the
// interrupted trip carries it out) but sends the runner all the same. Injected by the level scope;
// main thread only.
class SpawnRunnerState final : public State
{
public:
    // Stored as 32-bit integers.
    enum class ESpawnMode : std::int32_t
    {
        SelfPosition = 0,
        TargetObject = 1,
    };
    enum class ETargetMode : std::int32_t
    {
        MainBuilding = 0,
        Position = 1,
        TargetObject = 2,
    };
    enum class EDestroyMode : std::int32_t
    {
        Destroy = 0,
        DestroyAndSwitchTargetState = 1,
        DestroyAndSetCustomTargetState = 2,
    };
    enum class ECompleteMode : std::int32_t
    {
        Immediately = 0,
        AfterRunComplete = 1,
    };
    enum class EPathMode : std::int32_t
    {
        Path = 0,
        Points = 1,
    };

    using TemplateRef = Engine::Content::AssetRef<Engine::Content::Template>;

    // Authored: the runner, where it starts and where it goes.
    TemplateRef RunnerTemplate;
    ESpawnMode SpawnPosition = ESpawnMode::SelfPosition;
    Engine::Ref<Engine::SceneObject> SpawnPositionObject;
    ETargetMode TargetPosition = ETargetMode::MainBuilding;
    Engine::Ref<Engine::SceneObject> TargetPositionObject;
    // Authored: the arrival's effect on TargetPositionObject (which the two target-state modes
    // require, with TargetPosition TargetObject), and when this state completes.
    EDestroyMode DestroyMode = EDestroyMode::Destroy;
    std::int32_t TargetStateIndex = 0;
    ECompleteMode StateCompleteMode = ECompleteMode::Immediately;
    Engine::Vector3 TargetPositionVector;
    // Authored: along the graph (with TargetPathMode and OnPathBecameBlocked) or along PathPoints,
    // offsets in x and y from the state's position.
    EPathMode PathMode = EPathMode::Path;
    Services::MovementController::EPathBecameBlockedBehaviour OnPathBecameBlocked =
        Services::MovementController::EPathBecameBlockedBehaviour::WaitForPath;
    Services::PathSeeker::EPathMode TargetPathMode = Services::PathSeeker::EPathMode::Inclusive;
    std::vector<Engine::Vector2> PathPoints;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    void SpawnRunnerStateConstruct(
        Engine::DI::IObjectResolver& resolver, std::shared_ptr<LevelContextService> levelContextService,
        std::shared_ptr<Services::SavedLevelActionsService> savedLevelActionsService);

    // Makes the runner a frame later, unless an entry made it first.
    void Initialize() override;
    // Sends the runner (a frame later when it has to be made first) and, when Immediately,
    // completes right after. A destination that cannot be served (no start object, a target-state
    // mode without its target object, a mode outside its values) is logged at Error with the
    // state's scene path.
    void Enter() override;
    void Exit() override;
    // Ends a pending arrival's watch; a saved action stays for the resume.
    void Dispose() override;

    // The runner, once made.
    IRunnerFacade* GetRunner() const { return _runner.Get(); }

private:
    Engine::Task<void> EnterAfterAFrame(Engine::CancellationToken visit);
    void ActivateAndComplete();
    void PrepareRunner();
    void ActivateRunner();
    void DropPendingEffect();
    // The saved form of an arrival's effect, for a controller's key and TargetStateIndex.
    using SavedEffect = std::shared_ptr<Services::BaseSavedAction> (*)(const std::string&, std::int32_t);
    // The effect itself, on the controller with TargetStateIndex.
    using AppliedEffect = void (*)(IStateController&, std::int32_t);
    // Arms the arrival's effect on the destination's controller: `apply` runs on arrival, and the
    // action `save` makes is kept as pending until then. Throws ArgumentOutOfRangeException unless
    // TargetPosition is TargetObject.
    void ArmTargetEffect(Runner& runner, SavedEffect save, AppliedEffect apply);
    void HideRunner();
    Engine::Vector3 GetPosition() const;
    void LogFailure(const std::string& what) const;

    std::shared_ptr<Engine::CompositeDisposable> _destroyRunnerDisposable =
        std::make_shared<Engine::CompositeDisposable>();
    std::shared_ptr<LevelContextService> _levelContextService;
    std::shared_ptr<Services::SavedLevelActionsService> _savedLevelActionsService;
    Engine::Ref<IRunnerFacade> _runner;
    std::weak_ptr<Engine::DI::IObjectResolver> _scope;
    // The saved action of the pending arrival; 0 for none (ids start at 1).
    std::int32_t _pendingActionId = 0;
    // The current visit is the saved state coming back.
    bool _enteredByRestore = false;
    Engine::CancellationTokenSource _visit;
};

}  // namespace Quorvane::Entities::StateController::States
