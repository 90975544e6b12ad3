/*
 * Holds the constructors of the two content assets and derives a scene's name from its address.
 */
#include "engine/content/ContentModel.h"

#include "engine/core/Assert.h"

namespace Engine::Content
{

Template::Template(ContentDocument document) : _document(std::move(document))
{
    ENGINE_ASSERT(_document.Roots.size() == 1, "A template holds exactly one root object");
}

SceneContent::SceneContent(ContentDocument document) : _document(std::move(document)) {}

std::string SceneContent::Name() const
{
    const std::string& address = _document.Address;
    const std::size_t slash = address.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Searching from the file name on ignores dots in folders: "levels/v1.2/cave.scene.json" gives
    // "cave". A name without a dot is kept whole.
    const std::size_t dot = address.find('.', start);
    return address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

}  // namespace Engine::Content
