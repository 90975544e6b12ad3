/*
 * Completion goes one way, false to true, and subscribers hear it.
 */
#include "game/level/Goal.h"

namespace Quorvane::Services
{

void Goal::SetCompleted()
{
    _isCompleted.SetValue(true);
}

}  // namespace Quorvane::Services
