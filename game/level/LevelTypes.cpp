#include "game/level/LevelTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/level/Goal.h"
#include "game/level/ResourceService.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerSettings.h"

namespace Quorvane::Services
{

void RegisterLevelTypes(Engine::Content::ComponentTypes& types)
{
    Engine::Data::TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<EResourceType>("Services.EResourceType", {{EResourceType::Food, "Food"},
                                                                    {EResourceType::Materials, "Materials"},
                                                                    {EResourceType::Pie, "Pie"},
                                                                    {EResourceType::Water, "Water"},
                                                                    {EResourceType::MagicDust, "MagicDust"},
                                                                    {EResourceType::Dust, "Dust"},
                                                                    {EResourceType::MagicLock, "MagicLock"},
                                                                    {EResourceType::Potion, "Potion"}});
    registry.Register<Resource>("Services.Resource")
        .Field("Count", &Resource::Count)
        .Field("Type", &Resource::Type);
    Resources::RegisterType(registry, "Services.Resources");
    registry.Register<ResourceService::Settings>("Services.ResourceService.Settings")
        .Field("DisplayResources", &ResourceService::Settings::DisplayResources)
        .Field("StartResources", &ResourceService::Settings::StartResources);

    Engine::Content::RegisterComponent<Goal>(types, "Services.Goal")
        .Field("Id", &Goal::Id)
        .Field("Icon", &Goal::Icon);

    registry.RegisterEnum<WayPoint::EPathPointMoveMode>(
        "Services.WayPoint.EPathPointMoveMode",
        {{WayPoint::EPathPointMoveMode::Normal, "Normal"}, {WayPoint::EPathPointMoveMode::Skip, "Skip"}});
    Engine::Content::RegisterComponent<WayPoint>(types, "Services.WayPoint")
        .Field("MovementMode", &WayPoint::MovementMode)
        .Field("ConnectedObjects", &WayPoint::ConnectedObjects)
        .Field("ConnectedPoints", &WayPoint::ConnectedPoints);
    Engine::Content::RegisterComponent<WayPointPathGraph>(types, "Services.WayPointPathGraph")
        .Field("DebugDraw", &WayPointPathGraph::DebugDraw);

    WorkerSettings::RegisterType(registry, "Services.WorkerSettings");
}

}  // namespace Quorvane::Services
