/*
 * Registers the controller whose Run starts nothing, so neither of its two streams raises a value.
 */
#include "game/economy/NullCoreTimeBoosterController.h"

namespace Quorvane::Services
{

void NullCoreTimeBoosterController::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullCoreTimeBoosterController>().As<ICoreTimeBoosterController>();
}

}  // namespace Quorvane::Services
