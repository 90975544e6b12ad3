#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Services
{

// Registers the level's types under the names content and saved texts use: the resource
// vocabulary ("Services.EResourceType", "Services.Resource", "Services.Resources",
// "Services.ResourceService.Settings") in the registry behind `types`, the goal component, the
// way-point network ("Services.WayPoint" with "Services.WayPoint.EPathPointMoveMode",
// "Services.WayPointPathGraph"), and a walker's designer record ("Services.WorkerSettings").
void RegisterLevelTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Services
