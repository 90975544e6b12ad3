#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "remote-settings/SettingsRecords.h"

namespace Engine
{
class HttpClient;
}

namespace Quorvane::RemoteSettings
{

// The source behind one data layer: settings files by key and the source's data version. An
// awaitable a provider returns may use the provider until it completes, so the provider must
// outlive it. Main thread only.
class IJsonDataProvider
{
public:
    virtual ~IJsonDataProvider() = default;
    // Fails when the source's "DataVersion.json" is missing or unreadable.
    virtual Engine::Task<DataVersion> GetDataVersion() = 0;
    // The text of the file with that key; none when the source has no such file.
    virtual Engine::Task<std::optional<std::string>> GetData(std::string key) = 0;
    virtual Engine::Task<bool> HasData(std::string key) = 0;
};

// The version through the provider's own GetData of "DataVersion.json"; fails when the file is
// missing or does not parse.
Engine::Task<DataVersion> ReadDataVersionFile(IJsonDataProvider& provider);

// The text assets built into the application, addressed by path without extension
// ("RemoteSettings/Production/LevelSettings"). Supplied by whoever packs the built-in copy.
class ITextResources
{
public:
    virtual ~ITextResources() = default;
    // None when there is no text asset at the path.
    virtual std::optional<std::string> LoadText(std::string_view path) const = 0;
};

// A download that did not give a body.
class WebRequestException : public std::runtime_error
{
public:
    explicit WebRequestException(const std::string& message) : std::runtime_error(message) {}
};

// The plain text download shared by the server and streaming sources.
class WebRequestHelper
{
public:
    // The body of an HTTP GET, under the client's connect and total time-outs. Fails with
    // WebRequestException "Failed to load data from " + url + ": " + the client's error text.
    // `http` must outlive the awaitable.
    static Engine::Task<std::string> Download(Engine::HttpClient& http, std::string url);
};

}  // namespace Quorvane::RemoteSettings
