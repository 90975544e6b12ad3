#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI
{

// The root layout and the root windows, for scene and template content.
void RegisterWindowTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI
