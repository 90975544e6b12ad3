#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI
{

// The root layout, the root windows and the frame-rate counter, for scene and template content.
void RegisterWindowTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI
