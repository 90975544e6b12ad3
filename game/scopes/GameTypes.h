#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane
{

// Every type the game's content and stored documents name: the engine's components, the settings
// store's and the game's records, the project settings, the save document, the data assets, and
// the game's own components for scenes and templates. Called once by the application (and by the
// tests that read the shipped content) on the registry behind `types`.
void RegisterGameTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane
