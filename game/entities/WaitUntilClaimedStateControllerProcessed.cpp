/*
 * Waits on the controller whose key an earlier claim left in a variable of the hosting controller.
 * Initialize turns that key into a controller and subscribes to its state changes. The resolver
 * must be injected before the first start, because the lookup service is fetched through it each
 * time.
 */
#include "game/entities/WaitUntilClaimedStateControllerProcessed.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "game/entities/IState.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateScopes.h"
#include "game/entities/VariableScope.h"
#include "game/entities/WaitUntilClaimTarget.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilClaimedStateControllerProcessed::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(
        resolver, this,
        &WaitUntilClaimedStateControllerProcessed::WaitUntilClaimedStateControllerProcessedConstruct);
}

void WaitUntilClaimedStateControllerProcessed::WaitUntilClaimedStateControllerProcessedConstruct(
    Engine::DI::IObjectResolver& resolver)
{
    _resolver = resolver.weak_from_this();
}

void WaitUntilClaimedStateControllerProcessed::Initialize(States::IState& state)
{
    const std::string guid =
        StateScopes::ControllerOf(state).GetVariableScope().GetString(WaitUntilClaimTarget::VariableName, "");
    if (guid.empty())
    {
        throw Engine::ArgumentException("Variable is empty");
    }
    // An expired scope also gives a null controller, so it ends in the same exception as an
    // unknown key.
    const std::shared_ptr<Engine::DI::IObjectResolver> resolver = _resolver.lock();
    IStateController* claimed =
        resolver != nullptr ? resolver->Resolve<ObjectService>()->FindByGuid(guid) : nullptr;
    if (claimed == nullptr)
    {
        throw Engine::ArgumentException("Object not found");
    }
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    _compositeDisposable->Add(claimed->StateChanged().Subscribe(
        [this](const Engine::Unit&)
        {
            // With WaitStates at 2, the first change leaves 1 and stays silent, the second leaves
            // 0 and signals, and a third would leave -1 and signal again.
            if (--WaitStates <= 0)
            {
                InvokeOnComplete();
            }
        }));
    // A controller that is already complete may not change again, so this signals at once,
    // whatever count WaitStates still holds.
    if (claimed->IsCompleted())
    {
        InvokeOnComplete();
    }
}

void WaitUntilClaimedStateControllerProcessed::Dispose()
{
    _compositeDisposable->Dispose();
}

}  // namespace Quorvane::Entities::StateController::Conditions
