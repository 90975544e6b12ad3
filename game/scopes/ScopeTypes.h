#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::Scopes
{

// The scope components and their authored fields, for scenes and templates.
void RegisterScopeTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::Scopes
