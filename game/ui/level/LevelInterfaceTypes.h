#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI::CoreGame
{

// The level layout, the level windows and the placement records of the objects' states, for scene
// and template content.
void RegisterLevelInterfaceTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI::CoreGame
