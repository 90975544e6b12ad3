#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Disposable.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "game/entities/State.h"
#include "game/entities/WaitUntilConditionBase.h"
#include "game/ui/level/UIProgressBarService.h"

namespace Quorvane::Services
{
class CoreGameAudioService;
class CoreGameInputProcessor;
class ITaskTarget;
class ResourceService;
class TaskService;
}  // namespace Quorvane::Services

namespace Quorvane::UI::CoreGame
{
class UIFloatingResourceService;
}

namespace Quorvane::Entities::StateController::States
{

// A timed state: it counts StateTimeout down while the level is played and then ends, showing a
// round progress bar over the object meanwhile. Optionally a tap collects its reward at once, and
// a condition ends it early. Once a worker starts working on it, its condition and bar are
// dropped, but the countdown runs on: the state ends at expiry unless the work finishes first.
// An expired state whose object still has a task in the queue waits, checking again every played
// frame, until the task has left the queue. Its saved text is {"Condition":text,
// "CurrentTimeout":seconds left}. Injected by the level scope; main thread only.
class TimeoutBarProvider final : public State
{
public:
    // Where an ending leads. Stored as a 32-bit integer.
    enum class ENextStateType : std::int32_t
    {
        // The state completes and its controller moves on in order.
        NextState = 0,
        // The controller jumps to the state at the given index.
        CustomState = 1,
    };

    // Authored: the countdown in seconds.
    float StateTimeout = 10.0f;
    // Authored: the object's skeletal animation is stretched to play once over StateTimeout.
    bool SyncSkeletonAnimationLength = false;
    bool ShowProgressBar = true;
    ENextStateType AfterTimeout = ENextStateType::NextState;
    std::int32_t AfterTimeoutState = 0;
    // Authored: where a finished work leads.
    ENextStateType AfterInteract = ENextStateType::NextState;
    std::int32_t AfterInteractState = 0;
    // Authored: a tap on the object collects the reward (GiveResources) and ends the state; the
    // state then makes no task when tapped.
    bool EnableTap = false;
    ENextStateType AfterTap = ENextStateType::NextState;
    std::int32_t AfterTapState = 0;
    // Authored, optional: ends the state early when met.
    std::shared_ptr<Conditions::WaitUntilConditionBase> Condition;
    ENextStateType AfterCondition = ENextStateType::NextState;
    std::int32_t AfterConditionState = 0;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the services and the scope (weakly) that injects the condition, and looks up the task
    // target on the controller's object.
    void TimeoutBarProviderConstruct(
        Engine::DI::IObjectResolver& resolver,
        std::shared_ptr<UI::CoreGame::UIProgressBarService> progressBarService,
        std::shared_ptr<Services::TaskService> taskService,
        std::shared_ptr<Services::CoreGameInputProcessor> inputProcessor,
        std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
        std::shared_ptr<Services::ResourceService> resourceService,
        std::shared_ptr<Services::CoreGameAudioService> audioService);

    // Ends `state`'s visit by `type`: NextState completes it, CustomState sets its controller to
    // `index`. Nothing once the state is no longer entered, or no longer its controller's current
    // state (its controller is moving on from it already).
    static void EndState(State& state, ENextStateType type, std::int32_t index);
    // Starts `condition` for `state`: listens to it first (the listener lives until the state's
    // exit and is returned), then injects it from `resolver` (none: not injected) and initialises
    // it. A failure of either is logged as two errors, `failure` followed by the state's scene
    // path, then the error's text, and the state goes on without a working condition.
    static Engine::DisposablePtr StartCondition(State& state, Conditions::WaitUntilConditionBase& condition,
                                                Engine::DI::IObjectResolver* resolver,
                                                std::function<void()> onMet, std::string_view failure);

    // ShowProgressBar.
    bool IsNeedToShowProgressBar() const override { return ShowProgressBar; }
    // Drops the condition and the bar; the countdown goes on.
    void InteractStarted(const InteractData& data) override;
    // Raises StateInteractFinished, then ends the state by AfterInteract.
    void InteractFinished() override;

    // Starts the condition, then, unless it ended the visit during its start, sets the full
    // countdown, stretches the skeletal animation, shows the bar and listens for taps.
    void Enter() override;
    // Counts down by the frame's time step; at or below 0, ends the state by AfterTimeout unless
    // a task for the object is queued.
    void Tick() override;
    // Stops the condition and removes the bar.
    void Exit() override;

    // Seconds left.
    float GetCurrentTimeout() const { return _currentTimeout; }

    std::string Serialize() override;
    // Applied after the resume entered the state: the saved time left wins over the full one, and
    // the condition gets its own text. An unreadable text is logged with the state's path and
    // changes nothing.
    void Deserialize(const std::string& data) override;

    void Dispose() override;

private:
    bool IsTaskQueued() const;
    void Tap();
    void RemoveBar();
    void SyncSkeletonAnimation();

    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    std::shared_ptr<UI::CoreGame::UIProgressBarService> _progressBarService;
    std::shared_ptr<Services::TaskService> _taskService;
    std::shared_ptr<Services::CoreGameInputProcessor> _inputProcessor;
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> _floatingResourceService;
    std::shared_ptr<Services::ResourceService> _resourceService;
    std::shared_ptr<Services::CoreGameAudioService> _audioService;
    Engine::Ref<Services::ITaskTarget> _taskTarget;
    float _currentTimeout = 0.0f;
    std::shared_ptr<UI::CoreGame::UIProgressBarService::ProgressBarController> _barController;
    Engine::DisposablePtr _conditionSubscription;
};

}  // namespace Quorvane::Entities::StateController::States
