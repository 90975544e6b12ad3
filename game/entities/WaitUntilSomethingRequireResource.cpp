/*
 * Compares the demand of the level's controllers for one resource type with the supply in stock
 * and in workers' bags. Initialize collects and watches the controllers. A start or a state change
 * leads to CheckController, a cheap filter on one controller, and from there to CheckAll, which
 * sums both sides afresh. The two flags belong to one run and are reset at each start.
 */
#include "game/entities/WaitUntilSomethingRequireResource.h"

#include "game/entities/IState.h"
#include "game/entities/StateRequirements.h"
#include "game/level/Worker.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilSomethingRequireResource::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this,
                              &WaitUntilSomethingRequireResource::WaitUntilSomethingRequireResourceConstruct);
}

void WaitUntilSomethingRequireResource::WaitUntilSomethingRequireResourceConstruct(
    std::shared_ptr<ObjectService> objectService, std::shared_ptr<Services::ResourceService> resourceService,
    std::shared_ptr<Services::WorkerService> workerService)
{
    _objectService = std::move(objectService);
    _resourceService = std::move(resourceService);
    _workerService = std::move(workerService);
}

void WaitUntilSomethingRequireResource::Initialize(States::IState& /*state*/)
{
    _isCompleted = false;
    _isDisposed = false;
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    _stateControllers.clear();
    // Only the controllers present at this moment are watched and summed; one added later is not
    // noticed until the next start.
    for (IStateController* controller : _objectService->GetAllStateControllers())
    {
        _stateControllers.emplace_back(controller);
        _compositeDisposable->Add(controller->StateChanged().Subscribe(
            [this, watched = Engine::Ref<IStateController>(controller)](const Engine::Unit&)
            {
                if (watched && !_isDisposed)
                {
                    CheckController(*watched);
                }
            }));
    }
    // A separate pass, because CheckAll sums over _stateControllers: checking while the list was
    // still being filled would leave out part of the demand. The _isDisposed test ends the checks
    // once a signal has stopped the run.
    for (const Engine::Ref<IStateController>& controller : _stateControllers)
    {
        if (controller && !_isDisposed)
        {
            CheckController(*controller);
        }
    }
}

std::int64_t WaitUntilSomethingRequireResource::RequiredBy(const IStateController& controller) const
{
    std::int64_t required = 0;
    for (const auto& requirement : controller.GetCurrentState().GetRequirements())
    {
        // Requirements of other kinds give null here and add nothing to the sum.
        const auto* resources = dynamic_cast<const States::StateResourceRequirement*>(requirement.get());
        if (resources != nullptr && resources->Resources != nullptr)
        {
            required += resources->Resources->GetCount(ResourceType);
        }
    }
    return required;
}

void WaitUntilSomethingRequireResource::CheckController(IStateController& controller)
{
    // A controller that needs none of the type cannot have raised the demand by its change, so the
    // full sum is skipped.
    if (_isCompleted || RequiredBy(controller) <= 0)
    {
        return;
    }
    CheckAll();
}

void WaitUntilSomethingRequireResource::CheckAll()
{
    std::int64_t need = 0;
    for (const Engine::Ref<IStateController>& controller : _stateControllers)
    {
        if (controller)
        {
            need += RequiredBy(*controller);
        }
    }
    std::int64_t have = _resourceService->GetCount(ResourceType);
    for (const Services::Worker* worker : _workerService->GetAllWorkers())
    {
        if (worker->GetBag() != nullptr)
        {
            have += worker->GetBag()->GetCount(ResourceType);
        }
    }
    // If two controllers require 3 and 4 while the stock holds 5 and the bags 1, need is 7 and
    // have is 6, so the condition is met. At 7 against 7 it is not, as the supply just suffices.
    if (have < need)
    {
        // Set before signalling, because the signal may lead straight into further checks, which
        // must find the run already completed.
        _isCompleted = true;
        InvokeOnComplete();
    }
}

void WaitUntilSomethingRequireResource::Dispose()
{
    _isDisposed = true;
    _compositeDisposable->Dispose();
}

}  // namespace Quorvane::Entities::StateController::Conditions
