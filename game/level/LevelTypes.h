#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Services
{

// Registers the level's types under the names content and saved texts use: the resource
// vocabulary ("Services.EResourceType", "Services.Resource", "Services.Resources",
// "Services.ResourceService.Settings") in the registry behind `types`, the goal component, and the
// worker figure's components ("Services.DirectionalAnimator",
// "Services.WorkerAnimatorEventListener").
void RegisterLevelTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Services
