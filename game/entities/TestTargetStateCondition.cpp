/*
 * Compares the current index of another object's controller with an authored one, treating an
 * empty target as an error, not as a false answer.
 */
#include "game/entities/TestTargetStateCondition.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::Entities::StateController::States
{

bool TestTargetStateCondition::Check(IState& /*state*/, Engine::DI::IObjectResolver& /*resolver*/)
{
    if (!TargetController)
    {
        throw Engine::ArgumentNullException("TargetController");
    }
    return TargetController->GetCurrentStateIndex() == StateIndex;
}

}  // namespace Quorvane::Entities::StateController::States
