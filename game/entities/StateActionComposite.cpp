/*
 * Both passes walk the same authored list from front to back, so an entry listed twice is injected
 * twice and executed twice in each run.
 */
#include "game/entities/StateActionComposite.h"

namespace Quorvane::Entities::StateController::Actions
{

void StateActionComposite::Inject(Engine::DI::IObjectResolver& resolver)
{
    for (const std::shared_ptr<StateActionBase>& action : Actions)
    {
        if (action != nullptr)
        {
            action->Inject(resolver);
        }
    }
}

void StateActionComposite::Execute(States::IState& state)
{
    for (const std::shared_ptr<StateActionBase>& action : Actions)
    {
        ExecuteGuarded(action.get(), state);
    }
}

}  // namespace Quorvane::Entities::StateController::Actions
