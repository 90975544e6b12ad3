#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Services
{

// Registers the level's types under the names content and saved texts use: the resource
// vocabulary ("Services.EResourceType", "Services.Resource", "Services.Resources",
// "Services.ResourceService.Settings") in the registry behind `types`, the level scope's settings
// of the states ("Services.GameStateManager.Settings", "Services.VictoryGameState.Settings") and
// of bonus time ("Services.AdditionalObjectRewardService.Settings"), the goal component, the
// way-point network ("Services.WayPoint" with "Services.WayPoint.EPathPointMoveMode",
// "Services.WayPointPathGraph"), a walker's designer record ("Services.WorkerSettings"), the worker
// figure's components ("Services.DirectionalAnimator", "Services.WorkerAnimatorEventListener"), and
// the small scene components of level objects with their "Services.DepthAlignLayer".
void RegisterLevelTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Services
