#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI::CoreGame
{

// The level layout and the level windows, for scene and template content.
void RegisterLevelInterfaceTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI::CoreGame
