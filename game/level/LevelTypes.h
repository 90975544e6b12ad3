#pragma once

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Services
{

// Registers the level's resource vocabulary under the names content and saved texts use:
// "Level.EResourceType", "Level.Resource", "Level.Resources" and "Level.ResourceService.Settings".
void RegisterLevelTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Services
