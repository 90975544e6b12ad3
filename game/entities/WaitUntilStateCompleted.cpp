/*
 * Turns the exit of another object's state into this condition's completion, through a StateExit
 * subscription kept in the condition's bag.
 */
#include "game/entities/WaitUntilStateCompleted.h"

#include "framework/logging/Log.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilStateCompleted::Initialize(States::IState& /*state*/)
{
    // Made before the target check, because Dispose calls through the bag even after the early
    // return below has left it empty.
    _compositeDisposable = std::make_shared<Engine::CompositeDisposable>();
    States::IState* target = Target ? Target->GetComponent<States::IState>() : nullptr;
    if (!Logging::Log::Assert(target != nullptr, "Target state is null in WaitUntilStateCompleted!"))
    {
        return;
    }
    _compositeDisposable->Add(
        target->StateExit().Subscribe([this](const Engine::Unit&) { InvokeOnComplete(); }));
}

std::vector<Engine::SceneObject*> WaitUntilStateCompleted::GetReferencedObjects() const
{
    return ReferencedOf(Target);
}

}  // namespace Quorvane::Entities::StateController::Conditions
