/*
 * Turns a tap on a bubble into one payment of the state's rewards. Enter makes the bubble and
 * routes its clicks to TryToCollect, which starts Collect as a task nobody waits for; Collect
 * waits for the flight, then goes through Credit and CompleteVisit. The task carries its own
 * bubble pointer and visit number, since Exit and a new Enter can run while it is suspended.
 * Injection must come before Enter, which uses the stored services.
 */
#include "game/entities/DropTapState.h"

#include <utility>

#include "engine/di/IInjectable.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/LevelContextService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/ui/level/UIFloatingResourceService.h"

namespace Quorvane::Entities::StateController::States
{

void DropTapState::Inject(Engine::DI::IObjectResolver& resolver)
{
    State::Inject(resolver);
    Engine::DI::CallConstruct(resolver, this, &DropTapState::DropTapStateConstruct);
}

void DropTapState::DropTapStateConstruct(
    std::shared_ptr<UI::CoreGame::UITapObjectService> uiTapObjectService,
    std::shared_ptr<LevelContextService> levelContextService,
    std::shared_ptr<Services::ResourceService> resourceService,
    std::shared_ptr<UI::CoreGame::UIFloatingResourceService> floatingResourceService,
    std::shared_ptr<Services::CoreGameAudioService> coreGameAudioService)
{
    _uiTapObjectService = std::move(uiTapObjectService);
    _levelContextService = std::move(levelContextService);
    _resourceService = std::move(resourceService);
    _floatingResourceService = std::move(floatingResourceService);
    _coreGameAudioService = std::move(coreGameAudioService);
    // Set after the base injection, so it replaces any value InteractState held before.
    InteractState = EStateInteractState::NotInteractable;
}

void DropTapState::Enter()
{
    State::Enter();
    // Counted before the reward check, so an entry without rewards also makes a pending collect of
    // an earlier visit stale.
    ++_visit;
    if (GetRewardResources().IsEmpty())
    {
        return;
    }
    _controller = _uiTapObjectService->CreateWithState(*this);
    // A repeated visit can collect again; the flag may still be true from the last one.
    _isCollected = false;
    if (Engine::SceneObject* view = _controller->GetView().Get())
    {
        _controllerClickSubscription = Core::Extensions::SceneObjectExtensions::OnClick(*view).Subscribe(
            [this](const Engine::Unit&) { TryToCollect(); });
    }
}

void DropTapState::Exit()
{
    State::Exit();
    if (_controller == nullptr)
    {
        return;
    }
    if (_controllerClickSubscription != nullptr)
    {
        _controllerClickSubscription->Dispose();
        _controllerClickSubscription.reset();
    }
    _uiTapObjectService->RemoveWithState(*this);
}

void DropTapState::TryToCollect()
{
    if (_isCollected || _controller == nullptr)
    {
        return;
    }
    // Raised before the task starts, so a second tap during the flight returns above and cannot
    // pay twice.
    _isCollected = true;
    Run([this, bubble = _controller, visit = _visit](Engine::CancellationToken token)
        { return Collect(std::move(bubble), visit, std::move(token)); })
        .Forget();
}

Engine::Task<void> DropTapState::Collect(std::shared_ptr<TapObjectController> bubble, std::uint64_t visit,
                                         Engine::CancellationToken token)
{
    const Services::Resources reward = GetRewardResources();
    // Held as a Ref because the object is looked at again after the await, when it may be gone.
    const Engine::Ref<Engine::SceneObject> start(_levelContextService->GetStartObject());
    if (!start)
    {
        Logging::Log::Error("The level has no start object to fly the reward of " +
                                GetSceneObject().GetScenePath() +
                                " to; it is credited where its bubble stands",
                            &GetSceneObject());
        if (const Engine::SceneObject* view = bubble->GetView().Get())
        {
            _floatingResourceService->Show(view->GetTransform().GetPosition(), reward);
        }
        Credit(reward);
        CompleteVisit(visit);
        co_return;
    }
    try
    {
        co_await bubble->FlyTo(start->GetTransform().GetPosition());
    }
    catch (const Engine::OperationCanceledException&)
    {
        // The bubble was removed in flight because the state was left: the player collected it
        // all the same. Only the state's own end pays nothing.
        if (token.IsCancellationRequested())
        {
            throw;
        }
    }
    // The flight can also end without throwing while the token is cancelled; then nothing is paid.
    if (token.IsCancellationRequested())
    {
        co_return;
    }
    if (Engine::SceneObject* view = bubble->GetView().Get())
    {
        view->SetActive(false);
    }
    if (const Engine::SceneObject* collector = start.Get())
    {
        if (auto* target = collector->GetComponentInChildren<Services::ITaskTarget>(true))
        {
            _floatingResourceService->Show(*target, reward);
        }
    }
    // Outside the checks above: a missing view or task target, or a start object lost in flight,
    // costs only visuals, not the reward.
    Credit(reward);
    CompleteVisit(visit);
}

void DropTapState::Credit(const Services::Resources& reward)
{
    _resourceService->Push(reward);
    _coreGameAudioService->PlayResourceCollected();
}

void DropTapState::CompleteVisit(std::uint64_t visit)
{
    // Example: a tap in visit 1, then leaving and entering again makes _visit 2; the old flight
    // arrives with 1, pays, and leaves visit 2 running.
    if (visit == _visit)
    {
        CompleteState();
    }
}

}  // namespace Quorvane::Entities::StateController::States
