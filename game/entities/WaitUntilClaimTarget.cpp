/*
 * Claims the first available target for the state's object, notes its key in a variable and
 * completes the condition. Initialize starts a task that lets one frame pass, then follows the
 * targets and the claim service and makes a first attempt. Later changes of either lead through
 * OnChange to another attempt, until one succeeds or the condition is disposed.
 */
#include "game/entities/WaitUntilClaimTarget.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/LoopAwaitables.h"
#include "framework/core/CoreComponent.h"
#include "game/entities/Claimable.h"
#include "game/entities/IState.h"
#include "game/entities/StateScopes.h"
#include "game/entities/VariableScope.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilClaimTarget::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &WaitUntilClaimTarget::WaitUntilClaimTargetConstruct);
}

void WaitUntilClaimTarget::WaitUntilClaimTargetConstruct(std::shared_ptr<ClaimService> claimService)
{
    _claimService = std::move(claimService);
}

void WaitUntilClaimTarget::Initialize(States::IState& state)
{
    _isDisposed = false;
    // A new bag per start also serves as that start's identity. The waiting task shares ownership
    // of its bag, so a later start cannot get the same address and be mistaken for it.
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    auto* host = dynamic_cast<Core::CoreComponent*>(&state);
    if (host == nullptr || _claimService == nullptr)
    {
        throw Engine::InvalidOperationException("The claim wait needs an injected state component");
    }
    host->Run([this, &state, bag = _compositeDisposable](Engine::CancellationToken token)
              { return StartNextFrame(state, bag, token); })
        .Forget();
}

Engine::Task<void> WaitUntilClaimTarget::StartNextFrame(States::IState& state,
                                                        std::shared_ptr<Engine::CompositeDisposable> bag,
                                                        Engine::CancellationToken token)
{
    co_await Engine::NextFrame(token);
    // Left within the frame, or left and entered again: that start is not this one's to finish.
    if (_isDisposed || bag != _compositeDisposable)
    {
        co_return;
    }
    for (const Engine::Ref<ForwardStateController>& target : Targets)
    {
        if (target)
        {
            bag->Add(
                target->StateChanged().Subscribe([this, &state](const Engine::Unit&) { OnChange(state); }));
        }
    }
    bag->Add(_claimService->OnChanged.Subscribe([this, &state](const Engine::Unit&) { OnChange(state); }));
    // A target may be available already, in which case no change would come to trigger the first
    // attempt.
    OnChange(state);
}

void WaitUntilClaimTarget::OnChange(States::IState& state)
{
    // The flag is tested first, so a notification after disposal makes no claim.
    if (!_isDisposed && TryClaim(state))
    {
        InvokeOnComplete();
    }
}

bool WaitUntilClaimTarget::TryClaim(States::IState& state)
{
    IStateController& host = StateScopes::ControllerOf(state);
    for (const Engine::Ref<ForwardStateController>& target : Targets)
    {
        // Eligibility depends on the object of the target's current state, which is why a target's
        // state changes call for a new attempt.
        if (!target || target->GetCurrentState().GetSceneObject().GetComponent<Claimable>() == nullptr)
        {
            continue;
        }
        // Order in Targets is priority: if the first is refused and the second accepted, the third
        // is not asked.
        if (_claimService->TryPushClaim(host.GetSceneObject(), target->GetSceneObject()))
        {
            // Stored before OnChange reports completion, so whatever reacts to it, such as a
            // VariableSceneObjectSelector reading this variable, finds the key in place.
            host.GetVariableScope().SetString(VariableName, target->GetGuid());
            return true;
        }
    }
    return false;
}

void WaitUntilClaimTarget::Dispose()
{
    // Makes a task still waiting for its frame return before it subscribes.
    _isDisposed = true;
    _compositeDisposable->Dispose();
}

}  // namespace Quorvane::Entities::StateController::Conditions
