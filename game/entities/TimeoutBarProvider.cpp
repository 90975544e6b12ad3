/*
 * Runs a state that ends by itself after a countdown, or sooner through a condition, a tap or
 * finished work. Enter starts the condition, the countdown, the bar and the tap listener; Tick
 * counts down; Exit clears up. Each way out goes through EndState with its own authored successor,
 * and EndState ignores a signal that comes when the state is no longer current. A queued task on
 * the object holds back both the timeout and the tap, so the state stays until that task is gone
 * or another way out is taken.
 */
#include "game/entities/TimeoutBarProvider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/data/JsonParser.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateScopes.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskService.h"
#include "game/ui/level/GenericProgressBarProvider.h"
#include "game/ui/level/UIFloatingResourceService.h"

namespace Quorvane::Entities::StateController::States
{

void TimeoutBarProvider::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &TimeoutBarProvider::TimeoutBarProviderConstruct);
}

void TimeoutBarProvider::TimeoutBarProviderConstruct(
    Engine::DI::IObjectResolver& resolver,
    std::shared_ptr<UI::CoreGame::UIProgressBarService> progressBarService,
    std::shared_ptr<Services::TaskService> taskService,
    std::shared_ptr<Services::CoreGameInputProcessor> inputProcessor,
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
    std::shared_ptr<Services::ResourceService> resourceService,
    std::shared_ptr<Services::CoreGameAudioService> audioService)
{
    // Held weakly, so the state does not keep its scope alive; Enter locks it for the condition.
    _resolver = resolver.weak_from_this();
    _progressBarService = std::move(progressBarService);
    _taskService = std::move(taskService);
    _inputProcessor = std::move(inputProcessor);
    _floatingResourceService = std::move(floatingResourceService);
    _resourceService = std::move(resourceService);
    _audioService = std::move(audioService);
    // Without a controller or a task target on its object, IsTaskQueued answers false, and neither
    // the countdown nor a tap is held back.
    if (IStateController* controller = GetStateController())
    {
        _taskTarget = controller->GetSceneObject().GetComponent<Services::ITaskTarget>();
    }
}

void TimeoutBarProvider::EndState(State& state, ENextStateType type, std::int32_t index)
{
    if (!state.IsEntered())
    {
        return;
    }
    // The controller announces a change of path before it leaves the state it moves on from: a
    // condition that signals again meanwhile must not move it a second time.
    const IStateController* controller = state.GetStateController();
    if (controller != nullptr && &controller->GetCurrentState() != static_cast<IState*>(&state))
    {
        return;
    }
    // CustomState jumps to the authored index; any other type completes the state and ignores
    // `index`.
    if (type == ENextStateType::CustomState)
    {
        StateScopes::ControllerOf(state).SetState(index);
        return;
    }
    state.CompleteState();
}

Engine::DisposablePtr TimeoutBarProvider::StartCondition(State& state,
                                                         Conditions::WaitUntilConditionBase& condition,
                                                         Engine::DI::IObjectResolver* resolver,
                                                         std::function<void()> onMet,
                                                         std::string_view failure)
{
    // Subscribed before Inject and Initialize, because a condition may already be met while it
    // starts and that signal would otherwise be lost.
    Engine::DisposablePtr subscription =
        condition.AsObservable().Subscribe([onMet = std::move(onMet)](const Engine::Unit&) { onMet(); });
    // Registered before the start as well, so that a state left during Initialize already owns the
    // subscription.
    state.RegisterExitDisposable(subscription);
    // A condition that fails to start is logged and not rethrown: the state stays entered and its
    // other ways out still work.
    try
    {
        if (resolver != nullptr)
        {
            condition.Inject(*resolver);
        }
        condition.Initialize(state);
    }
    catch (const std::exception& error)
    {
        Logging::Log::Error(std::string(failure) +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(state.GetSceneObject()));
        Logging::Log::Error(error.what());
    }
    return subscription;
}

void TimeoutBarProvider::InteractStarted(const InteractData& data)
{
    State::InteractStarted(data);
    // From the start of the work the condition can no longer end the state; InteractFinished leads
    // on instead.
    if (_conditionSubscription != nullptr)
    {
        _conditionSubscription->Dispose();
        _conditionSubscription.reset();
    }
    RemoveBar();
}

void TimeoutBarProvider::InteractFinished()
{
    // Raised first, so listeners hear of the finished work before this state moves on.
    RaiseInteractFinished();
    EndState(*this, AfterInteract, AfterInteractState);
}

void TimeoutBarProvider::Enter()
{
    State::Enter();
    if (Condition != nullptr)
    {
        const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
        _conditionSubscription = StartCondition(
            *this, *Condition, resolver.get(),
            [this] { EndState(*this, AfterCondition, AfterConditionState); },
            "Can not initialize condition of timeout state: ");
        // A condition met at its start left the state already: nothing of this visit may stay.
        if (!IsEntered())
        {
            return;
        }
    }
    // Each visit starts with the full time. A saved countdown must therefore be restored after
    // Enter, or this line overwrites it.
    _currentTimeout = StateTimeout;
    if (SyncSkeletonAnimationLength)
    {
        SyncSkeletonAnimation();
    }
    if (ShowProgressBar && _progressBarService != nullptr)
    {
        // The bar reads its values through these callbacks. With a StateTimeout of 10 and 4
        // seconds left it shows 1 - 4 / 10 = 0.6. The clamp matters when a queued task lets the
        // countdown run below zero: -2 would give 1.2 and is shown as 1.
        auto provider = std::make_shared<UI::CoreGame::GenericProgressBarProvider>(
            [this]
            {
                // A countdown of no length is over from the start.
                return StateTimeout > 0.0f ? std::clamp(1.0f - _currentTimeout / StateTimeout, 0.0f, 1.0f)
                                           : 1.0f;
            },
            [this] { return GetProgressBarPosition(); },
            [this]() -> const Engine::IObservable<Engine::Unit>& { return StateExit(); });
        _barController = _progressBarService->Create(
            std::move(provider), UI::CoreGame::UIProgressBarService::EProgressBarType::Round);
    }
    if (EnableTap && _inputProcessor != nullptr)
    {
        // Keeps the tap from also becoming a task, which would then block Tap through
        // IsTaskQueued.
        InteractState = EStateInteractState::NotInteractable;
        RegisterExitDisposable(_inputProcessor->StateClicked().Subscribe(
            [this](const Engine::Ref<IState>& clicked)
            {
                if (clicked && &clicked->GetSceneObject() == &GetSceneObject())
                {
                    Tap();
                }
            }));
    }
}

void TimeoutBarProvider::SyncSkeletonAnimation()
{
    auto* skeleton = GetSceneObject().GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
    Engine::Animation::AnimationState* animation =
        skeleton != nullptr ? skeleton->GetAnimationState() : nullptr;
    // Track 0 sets the pace. A missing skeleton, animation state or entry all end up as a null
    // entry, and the animation is left as it is.
    const Engine::Animation::TrackEntryPtr entry = animation != nullptr ? animation->GetCurrent(0) : nullptr;
    if (entry == nullptr)
    {
        return;
    }
    entry->SetTrackTime(0.001f);
    // A countdown of no length would ask for an endless time scale.
    if (StateTimeout > 0.0f)
    {
        // Stretches or shortens the animation to the countdown: one that ends at 3 seconds plays
        // at 3 / 6 = 0.5 for a StateTimeout of 6.
        skeleton->SetTimeScale(entry->GetAnimationEnd() / StateTimeout);
    }
    skeleton->Advance(0.0f);
}

void TimeoutBarProvider::Tick()
{
    _currentTimeout -= Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    // While a task is queued the countdown goes on below zero, so the state ends on the first tick
    // after the task has left the queue. A StateTimeout of zero ends on the first tick if no task
    // is queued.
    if (_currentTimeout > 0.0f || IsTaskQueued())
    {
        return;
    }
    EndState(*this, AfterTimeout, AfterTimeoutState);
}

bool TimeoutBarProvider::IsTaskQueued() const
{
    return _taskTarget && _taskService != nullptr && _taskService->ContainsTaskTarget(*_taskTarget);
}

void TimeoutBarProvider::Tap()
{
    // With a task queued the tap pays nothing and the state stays.
    if (IsTaskQueued())
    {
        return;
    }
    // Read and paid out before EndState, while this state is still the current one.
    const Services::Resources reward = GetRewardResources();
    _floatingResourceService->Show(GetBounds().Center, reward);
    _resourceService->Push(reward);
    _audioService->PlayResourceCollected();
    EndState(*this, AfterTap, AfterTapState);
}

void TimeoutBarProvider::Exit()
{
    State::Exit();
    if (Condition != nullptr)
    {
        // Pairs with the Initialize in Enter, which starts the same condition object again on the
        // next visit.
        Condition->Dispose();
    }
    RemoveBar();
}

void TimeoutBarProvider::RemoveBar()
{
    // Clearing the pointer makes repeated calls harmless, as InteractStarted, Exit and Dispose may
    // all come here for one bar. A bar exists only if Enter had the service, so the service needs
    // no test of its own.
    if (_barController != nullptr)
    {
        _progressBarService->Remove(*_barController);
        _barController.reset();
    }
}

std::string TimeoutBarProvider::Serialize()
{
    nlohmann::json saved = nlohmann::json::object();
    // A missing condition is written as an empty text, not left out, because Deserialize insists
    // on both keys.
    saved["Condition"] = Condition != nullptr ? Condition->Serialize() : std::string();
    saved["CurrentTimeout"] = _currentTimeout;
    return saved.dump();
}

void TimeoutBarProvider::Deserialize(const std::string& data)
{
    if (data.empty())
    {
        return;
    }
    const Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    // Both values are checked before either is applied, so a damaged save cannot restore the time
    // without the condition. The pointers refer into `parsed`, which must outlive their use below.
    const nlohmann::json* timeout = nullptr;
    const nlohmann::json* condition = nullptr;
    if (parsed.Ok() && parsed.Value.is_object())
    {
        const auto foundTimeout = parsed.Value.find("CurrentTimeout");
        const auto foundCondition = parsed.Value.find("Condition");
        // Accepts whole numbers as well as fractions, so 5 is read like 5.0.
        timeout = foundTimeout != parsed.Value.end() && foundTimeout->is_number() ? &*foundTimeout : nullptr;
        condition =
            foundCondition != parsed.Value.end() && foundCondition->is_string() ? &*foundCondition : nullptr;
    }
    if (timeout == nullptr || condition == nullptr)
    {
        Logging::Log::Error("The saved countdown of " +
                            Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject()) +
                            " cannot be read; it goes on unchanged: " + data);
        return;
    }
    _currentTimeout = timeout->get<float>();
    if (Condition != nullptr)
    {
        Condition->Deserialize(condition->get<std::string>());
    }
}

void TimeoutBarProvider::Dispose()
{
    // Covers a state disposed of without having been left; after an Exit there is no bar and this
    // does nothing.
    RemoveBar();
    State::Dispose();
}

}  // namespace Quorvane::Entities::StateController::States
