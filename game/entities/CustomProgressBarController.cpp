/*
 * Gives an interactive object a progress bar and acts as that bar's provider of steps, progress
 * and position. UpdateState, run once by Initialize and then on each state change, moves between
 * no bar, a bar in _progressBar and a bar in _leavingBar whose removal is pending. At most one of
 * the two pointers is set after each run. _onDispose is the signal that ends the bar, sent after
 * the delay or on destruction.
 */
#include "game/entities/CustomProgressBarController.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/tasks/LoopAwaitables.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities
{
namespace
{

// The first controller on `object` or below it, not looking under objects switched off below it.
// The object's own flag and its ancestors' do not count: a level scene is shown a frame or two
// after its scope initialised its components.
StateController::IStateController* FindController(Engine::SceneObject& object)
{
    if (auto* controller = object.GetComponent<StateController::IStateController>())
    {
        return controller;
    }
    // The search goes depth first, so a controller deep under an earlier child wins over one
    // directly on a later child.
    for (Engine::SceneObject* child : object.GetChildren())
    {
        if (child->IsActiveSelf())
        {
            if (auto* controller = FindController(*child))
            {
                return controller;
            }
        }
    }
    return nullptr;
}

}  // namespace

void CustomProgressBarController::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this,
                              &CustomProgressBarController::CustomProgressBarControllerConstruct);
}

void CustomProgressBarController::CustomProgressBarControllerConstruct(
    std::shared_ptr<UI::CoreGame::UIProgressBarService> service)
{
    _uiProgressBarService = std::move(service);
}

void CustomProgressBarController::Initialize()
{
    _stateController = FindController(GetSceneObject());
    if (!Logging::Log::Assert(static_cast<bool>(_stateController),
                              "State controller is null: " +
                                  Core::Extensions::SceneObjectExtensions::GetScenePath(GetSceneObject())))
    {
        return;
    }
    RegisterDisposable(
        _stateController->StateChanged().Subscribe([this](const Engine::Unit&) { UpdateState(); }));
    UpdateState();
}

Engine::Vector3 CustomProgressBarController::GetPosition() const
{
    // Needs the controller found by Initialize; a bar is created only after that.
    return _stateController->GetCurrentState().GetProgressBarPosition();
}

void CustomProgressBarController::UpdateState()
{
    StateController::IStateController* controller = _stateController.Get();
    if (controller == nullptr)
    {
        return;
    }
    const Engine::SceneObject* current = &controller->GetCurrentState().GetSceneObject();
    // States are matched by the address of their scene object. If an object is listed twice, its
    // first place counts.
    const auto key = std::find_if(KeyStates.begin(), KeyStates.end(),
                                  [current](const Engine::Ref<Engine::SceneObject>& state)
                                  { return state.Get() == current; });
    if (key == KeyStates.end())
    {
        _progress = 1.0f;
        // A further change between states outside the list finds no bar here, so a delay already
        // running is not started again.
        if (_progressBar != nullptr)
        {
            _leavingBar = std::move(_progressBar);
            _progressBar = nullptr;
            ScheduleRemoval();
        }
        return;
    }
    // With four key states this gives 0, 0.25, 0.5 and 0.75, so 1 is left for the state after the
    // list. It is set before Create, so a new bar finds its value ready.
    _progress = static_cast<float>(key - KeyStates.begin()) / static_cast<float>(KeyStates.size());
    if (_leavingBar != nullptr)
    {
        // Without the cancel, the pending removal would still send _onDispose and end the bar just
        // taken back.
        _removal.Cancel();
        _progressBar = std::move(_leavingBar);
        _leavingBar = nullptr;
    }
    // Covers both the first bar and one that has ended by other means.
    if (_progressBar == nullptr || !_progressBar->IsLive())
    {
        // The aliasing pointer shares ownership of this component while pointing at its provider
        // base.
        _progressBar = _uiProgressBarService->Create(
            std::shared_ptr<UI::CoreGame::IProgressBarProvider>(shared_from_this(), this), ProgressBarType);
    }
}

void CustomProgressBarController::ScheduleRemoval()
{
    // Each removal gets its own source, so the cancelling of an earlier one does not carry over.
    _removal = Engine::CancellationTokenSource();
    Run(
        [this](Engine::CancellationToken token) -> Engine::Task<void>
        {
            co_await Engine::Delay(std::chrono::milliseconds(RemovalDelayMilliseconds), token);
            // Dropped before the notice, so a state change during it cannot take back a bar that
            // is ending.
            _leavingBar = nullptr;
            _onDispose.OnNext(Engine::Unit{});
        },
        _removal.Token())
        .Forget();
}

void CustomProgressBarController::HandleDestroyed()
{
    CoreComponent::HandleDestroyed();
    // Sent whether or not a bar exists, and without waiting for a pending delay.
    _onDispose.OnNext(Engine::Unit{});
}

}  // namespace Quorvane::Entities
