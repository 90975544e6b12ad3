#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/IInjectable.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/AudioHandler.h"
#include "game/entities/HighlightHandler.h"
#include "game/entities/IState.h"
#include "game/entities/JumpHandler.h"
#include "game/entities/OpacityHandler.h"
#include "game/entities/VFXHandler.h"
#include "game/level/Resource.h"

namespace Quorvane::Entities::StateController::States
{

// The designer's settings of a state and the behaviour every kind of state shares (see IState).
// The controller shows the state's object, enters it, ticks it while it is current and the level is
// played, and leaves it; workers and the task queue report their work on it. Its injection gives it
// the highlight and the opacity of its own object's renderers.
class StateBase : public Core::CoreComponent,
                  public virtual IState,
                  public Core::IAutoInject,
                  public Engine::DI::IInjectable
{
public:
    // Stored as 32-bit integers.
    enum class EProgressBarPosition : std::int32_t
    {
        ColliderTop = 0,
        ColliderCenter = 1,
        Custom = 2,
    };
    enum class EJumpHandlerType : std::int32_t
    {
        None = 0,
        Skeleton = 1,
        Tween = 2,
        Custom = 3,
    };
    enum class EAudioHandlerType : std::int32_t
    {
        None = 0,
        Standard = 1,
    };
    enum class EVFXHandlerType : std::int32_t
    {
        None = 0,
        Standard = 1,
    };
    enum class EActionHandlerType : std::int32_t
    {
        None = 0,
        Standard = 1,
        FSM = 2,
    };

    // Authored: the work of a task on the state, in seconds, and the workers it needs.
    float WorkTime = 1.0f;
    std::int32_t WorkerCount = 1;
    Services::EWorkerType WorkerType = Services::EWorkerType::Standard;
    // Authored: taken from the level's stock when a task is queued; given when the work is done.
    std::vector<Services::Resource> RequireResources;
    std::vector<Services::Resource> GiveResources;
    // Authored: whether the object blocks its way point in this state, the path a task needs, and
    // whether a tap makes a task.
    EStatePathStatus PathState = EStatePathStatus::Blocked;
    EStatePathRequire PathRequire = EStatePathRequire::NotBlocked;
    EStateInteractState InteractState = EStateInteractState::Interactable;
    // Authored: the workers' work animation; Hidden also puts the work's progress bar at the
    // state's bar position instead of over the worker.
    Services::Worker::EWorkType WorkType = Services::Worker::EWorkType::Interacting;
    // Authored: where the work's progress bar goes; Custom uses the offset in the state object's
    // local space.
    EProgressBarPosition ProgressBarPosition = EProgressBarPosition::ColliderTop;
    Engine::Vector2 ProgressBarPositionCustom;
    // Authored: where the object's outline, task marker and hint appear, and which hint.
    UI::CoreGame::UIOutlineService::OutlineSettings OutlineSettings;
    UI::CoreGame::UITaskMarkerService::TaskMarkerSettings TaskMarkerSettings;
    UI::CoreGame::EHintType HintType = UI::CoreGame::EHintType::Standard;
    // Authored: the kind of each feedback handler and the handler of that kind on the state's
    // object.
    EJumpHandlerType JumpHandlerType = EJumpHandlerType::None;
    Engine::Ref<Handlers::JumpHandler> JumpHandler;
    EAudioHandlerType AudioHandlerType = EAudioHandlerType::None;
    Engine::Ref<Handlers::AudioHandler> AudioHandler;
    EVFXHandlerType VFXHandlerType = EVFXHandlerType::None;
    Engine::Ref<Handlers::VFXHandler> VFXHandler;
    EActionHandlerType ActionHandlerType = EActionHandlerType::None;
    Engine::Ref<Handlers::ActionHandler> ActionHandler;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Makes the highlight and the opacity handlers of the state's object.
    void StateBaseConstruct();

    // Before the injection nothing flashes.
    void PunchHighlight() override;
    bool IsEntered() const override { return _isEntered; }

    const Engine::IObservable<Engine::Unit>& StateEnter() const override { return _stateEnter; }
    const Engine::IObservable<Engine::Unit>& StateExit() const override { return _stateExit; }
    const Engine::IObservable<InteractData>& StateInteractStarted() const override
    {
        return _stateInteractStarted;
    }
    const Engine::IObservable<Engine::Unit>& StateInteractTick() const override { return _stateInteractTick; }
    const Engine::IObservable<Engine::Unit>& StateInteractFinished() const override
    {
        return _stateInteractFinished;
    }
    const Engine::IObservable<Engine::Unit>& StateTaskStarted() const override { return _stateTaskStarted; }
    const Engine::IObservable<Engine::Unit>& StateTaskCompleted() const override
    {
        return _stateTaskCompleted;
    }
    const Engine::IObservable<EAttentionType>& StateRequireAttention() const override
    {
        return _stateRequireAttention;
    }

    // None here.
    std::vector<std::shared_ptr<IStateRequirement>> GetRequirements() const override { return {}; }
    // Looked up on the state's object or its ancestors, inactive ones included, and kept.
    IStateController* GetStateController() override;

    // Raises StateEnter, then marks the state entered.
    void Enter() override;
    // Nothing here.
    void Tick() override {}
    // Raises StateExit, ends what was registered for the exit, then marks the state left.
    void Exit() override;

    EStatePathStatus GetPathState() const override { return PathState; }
    EStatePathRequire GetRequirePath() const override { return PathRequire; }
    const UI::CoreGame::UIOutlineService::OutlineSettings& GetOutlineSettings() const override
    {
        return OutlineSettings;
    }
    UI::CoreGame::EHintType GetHintType() const override { return HintType; }
    const UI::CoreGame::UITaskMarkerService::TaskMarkerSettings& GetTaskMarkerSettings() const override
    {
        return TaskMarkerSettings;
    }

    void InteractStarted(const InteractData& data) override { _stateInteractStarted.OnNext(data); }
    void InteractTick() override { _stateInteractTick.OnNext(Engine::Unit{}); }
    // Raises StateInteractFinished, then completes the state.
    void InteractFinished() override;
    // Raises StateTaskStarted, then calls TaskCompleted each time the task's status becomes
    // Completed or Failed, for as long as the state lives.
    void TaskStarted(Services::Task& task) override;
    void TaskCompleted() override { _stateTaskCompleted.OnNext(Engine::Unit{}); }

    EStateInteractState GetInteractState() const override { return InteractState; }
    Services::Worker::EWorkType GetInteractType() const override { return WorkType; }
    void ShowAttention(EAttentionType attention) override { _stateRequireAttention.OnNext(attention); }
    // The bounds of the 2D collider on the state's object; without one, a box of size zero at the
    // object's position.
    Engine::Bounds GetBounds() const override;
    Services::Resources GetRewardResources() const override;
    // Throws ArgumentOutOfRangeException for a ProgressBarPosition outside its values.
    Engine::Vector3 GetProgressBarPosition() const override;
    bool CanProvideResource(Services::EResourceType type) const override;
    bool IsNeedToShowOutline() const override { return InteractState == EStateInteractState::Interactable; }
    bool IsNeedToShowHint() const override { return IsNeedToShowOutline(); }

    // The transparency of the object's sprites and skeletal meshes; nothing before the injection.
    void SetAlpha(float alpha);

    // Tappable, with a 2D collider on its object, and work of a second or more.
    virtual bool IsNeedToShowProgressBar() const;
    // Completes the controller's current state, but only while this state is entered: a
    // continuation of a visit that ended (a delivery, a flight, a wait) changes nothing. A state
    // without a controller logs an error.
    void CompleteState();

    // Kept until the state leaves its current visit, or is disposed.
    void RegisterExitDisposable(Engine::DisposablePtr disposable);

    // Stops the highlight's flashes and lets the opacity's renderers go, then ends the
    // subscriptions of the visit and those of the state.
    void Dispose() override;

protected:
    // Raises StateInteractFinished alone, for kinds whose finished work does not complete them.
    void RaiseInteractFinished() { _stateInteractFinished.OnNext(Engine::Unit{}); }

private:
    Engine::Subject<Engine::Unit> _stateEnter;
    Engine::Subject<Engine::Unit> _stateExit;
    Engine::Subject<InteractData> _stateInteractStarted;
    Engine::Subject<Engine::Unit> _stateInteractTick;
    Engine::Subject<Engine::Unit> _stateInteractFinished;
    Engine::Subject<Engine::Unit> _stateTaskStarted;
    Engine::Subject<Engine::Unit> _stateTaskCompleted;
    Engine::Subject<EAttentionType> _stateRequireAttention;
    Engine::CompositeDisposable _exitDisposables;
    std::unique_ptr<HighlightHandler> _highlightHandler;
    std::unique_ptr<OpacityHandler> _opacityHandler;
    Engine::Ref<IStateController> _stateController;
    bool _isEntered = false;
};

}  // namespace Quorvane::Entities::StateController::States
