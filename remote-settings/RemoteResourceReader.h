#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "remote-settings/FileCacheManager.h"

namespace Engine
{
class HttpClient;
}

namespace Quorvane::RemoteResources
{

// How LoadFile ended.
enum class ELoadOutcome
{
    // A new copy was downloaded and stored.
    Downloaded,
    // The server confirmed the stored copy (304).
    NotModified,
    // The download failed and the earlier copy was kept; it may be older than the server's.
    KeptAfterFailure,
};

// Fetches files from a server into the download cache, revalidating stored copies by their entity
// tags: a copy is downloaded again only when the server's copy changed, and the last good copy
// stays usable while the server cannot be reached. `http` and `files` must outlive the reader and
// its awaitables. Main thread only.
class RemoteResourceReader
{
public:
    // `baseUri` loses its trailing "/".
    RemoteResourceReader(Engine::HttpClient& http, const Engine::FileSystem& files, std::string baseUri);

    // Loads each path in order; stops at the first that fails.
    Engine::Task<void> Read(std::vector<std::string> paths);
    // Fails with Engine::IOException "Failed to load " + path + " and no cache available." when the
    // download fails and no copy is stored; an archive that cannot be unpacked fails with its error.
    Engine::Task<ELoadOutcome> LoadFile(std::string path);

    // The cached paths (relative to the cache folder) of the files loaded so far; an archive
    // contributes the files directly inside its folder ("pack.zip/LevelSettings.json").
    const std::set<std::string>& ListFiles() const { return _loadedFiles; }
    std::optional<Engine::Bytes> GetFile(std::string_view path) const { return _cache.GetFile(path); }

    const std::string& GetBaseUri() const { return _baseUri; }
    const FileCacheManager& GetCache() const { return _cache; }

private:
    void RecordLoaded(const std::string& path);

    Engine::HttpClient& _http;
    std::string _baseUri;
    FileCacheManager _cache;
    std::set<std::string> _loadedFiles;
};

}  // namespace Quorvane::RemoteResources
