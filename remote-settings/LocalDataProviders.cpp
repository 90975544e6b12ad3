/*
 * Reads settings files from three local sources: assets built into the application, the settings
 * cache and the streaming folder. Each GetData takes a file name as its key. The built-in and
 * streaming providers prepend a base path fixed at construction, and turn standard exceptions into
 * a Trace line and an empty result, so to their caller a failed read looks like a missing file.
 * Only when ReadDataVersionFile asks for the version does a missing file become an error.
 */
#include "remote-settings/LocalDataProviders.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Path.h"
#include "remote-settings/Cache.h"
#include "remote-settings/SafeNames.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{
namespace
{

std::string SettingsFolder(std::string_view root, std::string_view environmentName)
{
    return Engine::Path::Combine(Engine::Path::Combine(root, "RemoteSettings"), environmentName);
}

std::string WithoutExtension(std::string path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot counts only after the last slash: "a/Level.json" becomes "a/Level", while "a.b/Level"
    // stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    {
        path.erase(dot);
    }
    return path;
}

}  // namespace

ResourcesDataProvider::ResourcesDataProvider(const ITextResources& resources,
                                             std::string_view environmentName)
    : _resources(resources)
    , _basePath(SettingsFolder("", environmentName))
{
}

Engine::Task<std::optional<std::string>> ResourcesDataProvider::GetData(std::string key)
{
    try
    {
        if (!IsPlainName(key))
        {
            // Caught by the handler below, so a refused key ends as none with a Trace line.
            throw Engine::ArgumentException("Not a plain file name");
        }
        const std::string path = WithoutExtension(Engine::Path::Combine(_basePath, key));
        SettingsLog::Trace("Downloading data from Resources/" + path);
        std::optional<std::string> text = _resources.LoadText(path);
        SettingsLog::Trace("Downloaded data from Resources/" + path);
        co_return text;
    }
    catch (const std::exception& error)
    {
        SettingsLog::Trace("Failed to load built-in data for key " + key + ": " + error.what());
    }
    co_return std::nullopt;
}

Engine::Task<bool> ResourcesDataProvider::HasData(std::string)
{
    // This is no coroutine, so the exception leaves at the call itself and not when the task is
    // awaited.
    throw Engine::NotImplementedException("ResourcesDataProvider.HasData is not implemented");
}

Engine::Task<std::optional<std::string>> LocalCacheDataProvider::GetData(std::string key)
{
    co_return _storage.Load<std::optional<std::string>>(key);
}

Engine::Task<bool> LocalCacheDataProvider::HasData(std::string key)
{
    co_return _storage.Has(key);
}

StreamingAssetsDataProvider::StreamingAssetsDataProvider(Engine::HttpClient& http,
                                                         const Engine::FileSystem& files,
                                                         std::string_view streamingAssetsPath,
                                                         std::string_view environmentName)
    : _http(http)
    , _files(files)
    , _basePath(SettingsFolder(streamingAssetsPath, environmentName))
{
}

Engine::Task<std::optional<std::string>> StreamingAssetsDataProvider::GetData(std::string key)
{
    // Declared outside the try because the caught exception is gone once its handler ends, while
    // the text is still needed for the Trace line after it.
    std::string failure;
    try
    {
        if (!IsPlainName(key))
        {
            throw Engine::ArgumentException("Not a plain file name");
        }
        const std::string path = Engine::Path::Combine(_basePath, key);
        // Tells an address from a folder on disk: a base path with a scheme needs an HTTP request,
        // as the file system cannot open it.
        if (path.find("://") != std::string::npos)
        {
            // The await has to stay inside the try; only then does a WebRequestException from the
            // download reach the handler and become none.
            co_return co_await WebRequestHelper::Download(_http, path);
        }
        SettingsLog::Trace("Downloading data from " + path);
        std::optional<std::string> text = _files.ReadAllText(path);
        // A file that is not there is a normal result: it returns none without the failure line
        // below.
        if (text)
        {
            SettingsLog::Trace("Downloaded data from " + path);
        }
        co_return text;
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    SettingsLog::Trace("Failed to get data \"" + key + "\" from streaming assets: " + failure);
    co_return std::nullopt;
}

Engine::Task<bool> StreamingAssetsDataProvider::HasData(std::string)
{
    throw Engine::NotImplementedException("StreamingAssetsDataProvider.HasData is not implemented");
}

}  // namespace Quorvane::RemoteSettings
