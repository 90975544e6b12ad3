/*
 * Passes injection, start, stop and the query for referenced objects on to the member conditions.
 * Signals travel the other way: each member's signal reaches OnConditionMet with the member's
 * array index, and the derived class decides there whether the whole is met.
 */
#include "game/entities/WaitUntilCompositeCondition.h"

namespace Quorvane::Entities::StateController::Conditions
{

void WaitUntilCompositeCondition::Inject(Engine::DI::IObjectResolver& resolver)
{
    for (const std::shared_ptr<WaitUntilConditionBase>& condition : Conditions)
    {
        if (condition != nullptr)
        {
            condition->Inject(resolver);
        }
    }
}

void WaitUntilCompositeCondition::Initialize(States::IState& state)
{
    // The local copy still names this run's bag if a member's signal ends the state and a new
    // start replaces _compositeDisposable, so the test in the loop can tell that this run was
    // stopped.
    const auto bag = std::make_shared<Engine::CompositeDisposable>();
    _compositeDisposable = bag;
    for (std::size_t i = 0; i < Conditions.size(); ++i)
    {
        if (Conditions[i] == nullptr)
        {
            continue;
        }
        bag->Add(
            Conditions[i]->AsObservable().Subscribe([this, i](const Engine::Unit&) { OnConditionMet(i); }));
        Conditions[i]->Initialize(state);
        // A member met at its start may have ended the state, which stopped this run.
        if (bag->IsDisposed())
        {
            return;
        }
    }
}

void WaitUntilCompositeCondition::Dispose()
{
    // Goes first so that a signal raised while a member is stopping no longer reaches
    // OnConditionMet.
    _compositeDisposable->Dispose();
    for (const std::shared_ptr<WaitUntilConditionBase>& condition : Conditions)
    {
        if (condition != nullptr)
        {
            condition->Dispose();
        }
    }
}

std::vector<Engine::SceneObject*> WaitUntilCompositeCondition::GetReferencedObjects() const
{
    std::vector<Engine::SceneObject*> referenced;
    for (const std::shared_ptr<WaitUntilConditionBase>& condition : Conditions)
    {
        if (condition != nullptr)
        {
            // A nested composite answers with its own members' objects, so nesting is flattened
            // into one list; an object named by two members appears twice.
            const std::vector<Engine::SceneObject*> members = condition->GetReferencedObjects();
            referenced.insert(referenced.end(), members.begin(), members.end());
        }
    }
    return referenced;
}

}  // namespace Quorvane::Entities::StateController::Conditions
