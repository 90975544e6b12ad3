#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI
{

// The developer tools' components for scene and template content: the frame-rate counter.
void RegisterDevToolsTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI
