/*
 * Reads built-in settings texts from the game's content storage, which is listed once at
 * construction; each read adds the ending to the path asked for.
 */
#include "game/data/ContentTextResources.h"

#include "engine/assets/ContentStorage.h"

namespace Quorvane::Services::RemoteSettings
{

ContentTextResources::ContentTextResources(Engine::Assets::IContentStorage& content) : _content(content)
{
    _content.ListFiles();
}

std::optional<std::string> ContentTextResources::LoadText(std::string_view path) const
{
    return _content.ReadFile(std::string(path) + std::string(Ending));
}

}  // namespace Quorvane::Services::RemoteSettings
