#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Services
{

// The level's components for scene content: the goals.
void RegisterLevelTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Services
