/*
 * Registers the pause flag's holder with a container; its accessors are inline in the class.
 */
#include "framework/app-services/PauseService.h"

namespace Quorvane::Core::Services
{

void PauseService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<PauseService>().AsSelfOnly();
}

}  // namespace Quorvane::Core::Services
