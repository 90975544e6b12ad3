#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "remote-settings/JsonDataProvider.h"

namespace Engine::Assets
{
class IContentStorage;
}

namespace Quorvane::Services::RemoteSettings
{

// The built-in settings copy as the settings store reads it: the text at a path without ending
// ("RemoteSettings/Production/LevelSettings") is the content file of that key plus ".json". Keys
// are matched exactly against the storage's listing, so no text from elsewhere reaches a file
// path. `content` must outlive this object.
class ContentTextResources final : public Quorvane::RemoteSettings::ITextResources
{
public:
    static constexpr std::string_view Ending = ".json";

    // Lists the content once, so that every file present now can be read.
    explicit ContentTextResources(Engine::Assets::IContentStorage& content);

    std::optional<std::string> LoadText(std::string_view path) const override;

private:
    Engine::Assets::IContentStorage& _content;
};

}  // namespace Quorvane::Services::RemoteSettings
