/*
 * Registers the call-dropping analytics under the interface, so consumers depend on
 * IGameAnalyticsService alone.
 */
#include "game/integrations/NullGameAnalyticsService.h"

namespace Quorvane::Services
{

void NullGameAnalyticsService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NullGameAnalyticsService>().As<IGameAnalyticsService>();
}

}  // namespace Quorvane::Services
