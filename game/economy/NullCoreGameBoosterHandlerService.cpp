/*
 * Binds the handler without effects to its interface, so level code can resolve and call it.
 */
#include "game/economy/NullCoreGameBoosterHandlerService.h"

namespace Quorvane::Services
{

void NullCoreGameBoosterHandlerService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullCoreGameBoosterHandlerService>().As<ICoreGameBoosterHandlerService>();
}

}  // namespace Quorvane::Services
