#pragma once

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/streams/Observable.h"
#include "framework/core/ISceneObject.h"
#include "game/entities/StateRequirements.h"
#include "game/entities/StateTypes.h"
#include "game/level/EResourceType.h"
#include "game/level/Resources.h"
#include "game/level/Worker.h"
#include "game/save/ISceneSerializable.h"
#include "game/ui/level/EHintType.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UITaskMarkerService.h"

namespace Quorvane::Services
{
class Task;
}

namespace Quorvane::Entities::StateController
{
class IStateController;
}

namespace Quorvane::Entities::StateController::States
{

// One step in the life of an interactive object: a component on a child object of the object's
// state controller, shown (active) only while it is the current state. It tells what a task on it
// needs and gives, how the object looks and blocks while in it, and announces each moment of its
// life on a stream that feedback handlers and other parts follow. Its saved text travels inside
// its controller's. Main thread only.
class IState : public virtual Core::ISceneObject, public Services::ISceneSerializable
{
public:
    // Flashes the object's sprites (a tap on the object).
    virtual void PunchHighlight() = 0;
    // The state is the controller's current state and was entered.
    virtual bool IsEntered() const = 0;

    virtual const Engine::IObservable<Engine::Unit>& StateEnter() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& StateExit() const = 0;
    virtual const Engine::IObservable<InteractData>& StateInteractStarted() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& StateInteractTick() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& StateInteractFinished() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& StateTaskStarted() const = 0;
    virtual const Engine::IObservable<Engine::Unit>& StateTaskCompleted() const = 0;
    virtual const Engine::IObservable<EAttentionType>& StateRequireAttention() const = 0;

    // What a task on the state needs, made anew on every call.
    virtual std::vector<std::shared_ptr<IStateRequirement>> GetRequirements() const = 0;
    // The controller on the state's object or its nearest ancestor; none when there is none.
    virtual IStateController* GetStateController() = 0;

    // Called by the controller, which shows the state's object first.
    virtual void Enter() = 0;
    // Each frame while the state is current and the level is played.
    virtual void Tick() = 0;
    // Called by the controller, which hides the state's object after.
    virtual void Exit() = 0;

    virtual EStatePathStatus GetPathState() const = 0;
    virtual EStatePathRequire GetRequirePath() const = 0;
    virtual const UI::CoreGame::UIOutlineService::OutlineSettings& GetOutlineSettings() const = 0;
    virtual UI::CoreGame::EHintType GetHintType() const = 0;
    virtual const UI::CoreGame::UITaskMarkerService::TaskMarkerSettings& GetTaskMarkerSettings() const = 0;

    // A worker started working on the object.
    virtual void InteractStarted(const InteractData& data) = 0;
    // A hit of the working worker's animation.
    virtual void InteractTick() = 0;
    // The work time is over.
    virtual void InteractFinished() = 0;
    // The task queue took a task for the object.
    virtual void TaskStarted(Services::Task& task) = 0;
    // That task completed or failed.
    virtual void TaskCompleted() = 0;

    virtual EStateInteractState GetInteractState() const = 0;
    // The work animation of the workers.
    virtual Services::Worker::EWorkType GetInteractType() const = 0;
    virtual void ShowAttention(EAttentionType attention) = 0;
    // In world space.
    virtual Engine::Bounds GetBounds() const = 0;
    // What the work gives, as a new bag.
    virtual Services::Resources GetRewardResources() const = 0;
    // Where the work's progress bar goes, in world space.
    virtual Engine::Vector3 GetProgressBarPosition() const = 0;
    // The work gives this type (a count of 0 counts).
    virtual bool CanProvideResource(Services::EResourceType type) const = 0;
    virtual bool IsNeedToShowOutline() const = 0;
    virtual bool IsNeedToShowHint() const = 0;
};

}  // namespace Quorvane::Entities::StateController::States
