/*
 * Keeps server files in the download cache and remembers which cached paths were loaded. LoadFile
 * asks the cache for a stored copy and its tag, downloads when there is none or the server has a
 * changed one, and falls back to the stored copy if that download fails.
 */
#include "remote-settings/RemoteResourceReader.h"

#include "engine/platform/HttpClient.h"
#include "remote-settings/FileDownloader.h"

namespace Quorvane::RemoteResources
{
namespace
{

std::string WithoutTrailingSlashes(std::string text)
{
    while (!text.empty() && text.back() == '/')
    {
        text.pop_back();
    }
    return text;
}

}  // namespace

RemoteResourceReader::RemoteResourceReader(Engine::HttpClient& http, const Engine::FileSystem& files,
                                           std::string baseUri)
    : _http(http)
    , _baseUri(WithoutTrailingSlashes(std::move(baseUri)))
    , _cache(files)
{
}

Engine::Task<void> RemoteResourceReader::Read(std::vector<std::string> paths)
{
    for (std::string& path : paths)
    {
        // An exception ends the loop, but files loaded before it stay cached and recorded.
        co_await LoadFile(std::move(path));
    }
}

Engine::Task<ELoadOutcome> RemoteResourceReader::LoadFile(std::string path)
{
    const std::optional<std::string> tag = _cache.GetFileETag(path);
    const bool cached = _cache.IsCachedFileExists(path);
    ELoadOutcome outcome = ELoadOutcome::NotModified;
    // Without a stored copy there is nothing to revalidate, so the short circuit skips that
    // request and downloads at once.
    if (!cached || co_await FileDownloader::IsFileModified(_http, _baseUri, path, tag))
    {
        const DownloadResult result = co_await FileDownloader::Download(_http, _baseUri, path);
        if (result.IsSuccess)
        {
            // The tag is stored with the content because the next LoadFile passes it to the
            // modification check.
            _cache.Put(path, result.Content, result.ETag);
            outcome = ELoadOutcome::Downloaded;
        }
        else if (cached)
        {
            outcome = ELoadOutcome::KeptAfterFailure;
        }
        else
        {
            throw Engine::IOException("Failed to load " + path + " and no cache available.");
        }
    }
    // Reached for kept and unmodified copies too, since their files are just as readable.
    RecordLoaded(path);
    co_return outcome;
}

void RemoteResourceReader::RecordLoaded(const std::string& path)
{
    if (!FileCacheManager::IsArchive(path))
    {
        _loadedFiles.insert(path);
        return;
    }
    for (const std::string& file : _cache.ListFiles(path))
    {
        _loadedFiles.insert(_cache.GetPathRelativeToCache(file));
    }
}

}  // namespace Quorvane::RemoteResources
