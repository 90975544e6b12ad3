/*
 * Keeps a sign over an interactive object in step with its controller, the task queue and the
 * stock. Initialize finds the controller and subscribes UpdateState to the sources of change.
 * UpdateState works out everything from current values on each run, so what an event carries is
 * ignored and extra runs do no harm. The derived kind's ShowAviability is reached only when the
 * sign is to be shown. The three services must be injected before Initialize, which uses them
 * without a null test.
 */
#include "game/entities/AviabilityDisplayBase.h"

#include "framework/logging/Log.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/level/AviabilityService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceAviabilityService.h"
#include "game/level/TaskService.h"

namespace Quorvane::Entities
{

void AviabilityDisplayBase::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &AviabilityDisplayBase::AviabilityDisplayConstruct);
}

void AviabilityDisplayBase::AviabilityDisplayConstruct(
    std::shared_ptr<Services::ResourceAviabilityService> resourceAviability,
    std::shared_ptr<Services::AviabilityService> aviability,
    std::shared_ptr<Services::TaskService> taskService)
{
    _resourceAviability = std::move(resourceAviability);
    _aviability = std::move(aviability);
    _taskService = std::move(taskService);
}

void AviabilityDisplayBase::Initialize()
{
    _stateController = Target
                           ? Target->GetComponent<StateController::IStateController>()
                           : GetSceneObject().GetComponentInParent<StateController::IStateController>(true);
    if (!Logging::Log::Assert(static_cast<bool>(_stateController),
                              "State controller is null in AviabilityDisplay"))
    {
        return;
    }
    _taskTarget = _stateController->GetSceneObject().GetComponent<Services::ITaskTarget>();

    // The generic parameter lets one lambda serve the three streams whatever type each emits.
    const auto update = [this](const auto&) { UpdateState(); };
    RegisterDisposable(_taskService->TaskAdded().Subscribe(update));
    RegisterDisposable(_taskService->TaskRemoved().Subscribe(update));
    RegisterDisposable(_stateController->StateChanged().Subscribe(update));
    RegisterDisposable(_aviability->Changed().Subscribe(
        [this](const Engine::Unit&)
        {
            // A sign hidden by UpdateState needs no refresh here: the task or state event that
            // shows it again asks the stock anew.
            if (GetSceneObject().IsActiveInHierarchy())
            {
                UpdateState();
            }
        }));
    UpdateState();
}

void AviabilityDisplayBase::UpdateState()
{
    StateController::IStateController* controller = _stateController.Get();
    if (controller == nullptr)
    {
        return;
    }
    // An object without a task target never counts as queued, so its interact state alone decides.
    const bool queued = _taskTarget && _taskService->ContainsTaskTarget(*_taskTarget);
    if (queued || controller->GetCurrentState().GetInteractState() ==
                      StateController::States::EStateInteractState::NotInteractable)
    {
        GetSceneObject().SetActive(false);
        return;
    }
    // The object goes on before the kind sets its signs, so they change under a sign already
    // shown.
    GetSceneObject().SetActive(true);
    ShowAviability(_resourceAviability->IsAvailable(*controller), *controller);
}

void AviabilityDisplayBase::SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active)
{
    if (object)
    {
        object->SetActive(active);
    }
}

}  // namespace Quorvane::Entities
