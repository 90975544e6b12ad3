#include "game/level/LevelTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/level/ResourceService.h"

namespace Quorvane::Services
{

void RegisterLevelTypes(Engine::Data::TypeRegistry& registry)
{
    registry.RegisterEnum<EResourceType>("Level.EResourceType", {{EResourceType::Food, "Food"},
                                                                 {EResourceType::Materials, "Materials"},
                                                                 {EResourceType::Pie, "Pie"},
                                                                 {EResourceType::Water, "Water"},
                                                                 {EResourceType::MagicDust, "MagicDust"},
                                                                 {EResourceType::Dust, "Dust"},
                                                                 {EResourceType::MagicLock, "MagicLock"},
                                                                 {EResourceType::Potion, "Potion"}});
    registry.Register<Resource>("Level.Resource")
        .Field("Count", &Resource::Count)
        .Field("Type", &Resource::Type);
    Resources::RegisterType(registry, "Level.Resources");
    registry.Register<ResourceService::Settings>("Level.ResourceService.Settings")
        .Field("DisplayResources", &ResourceService::Settings::DisplayResources)
        .Field("StartResources", &ResourceService::Settings::StartResources);
}

}  // namespace Quorvane::Services
