#pragma once

namespace Engine::Content
{
class ComponentTypes;
}

namespace Quorvane::UI::Common
{

// Registers the document-interface components for scenes and templates: DocumentLocalization
// ("StringTable", "Document"), DocumentButtonView ("ButtonName") and UILayout. The engine's types
// (the document, the string table reference) must be registered first.
void RegisterDocumentTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI::Common
