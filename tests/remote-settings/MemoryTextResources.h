#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "remote-settings/JsonDataProvider.h"

namespace Quorvane::RemoteSettings::Testing
{

// Built-in settings files held in memory, by path without extension.
class MemoryTextResources final : public ITextResources
{
public:
    std::map<std::string, std::string, std::less<>> Files;
    std::optional<std::string> LoadText(std::string_view path) const override
    {
        const auto found = Files.find(path);
        return found == Files.end() ? std::nullopt : std::optional(found->second);
    }
};

}  // namespace Quorvane::RemoteSettings::Testing
