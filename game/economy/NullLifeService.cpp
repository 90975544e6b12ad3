/*
 * Binds the constant life answers to ILifeService for code that resolves it.
 */
#include "game/economy/NullLifeService.h"

namespace Quorvane::Services
{

void NullLifeService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullLifeService>().As<ILifeService>();
}

}  // namespace Quorvane::Services
