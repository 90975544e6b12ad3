#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace Quorvane::RemoteResources
{

// The download cache: the folder "_RemoteResourceCache" under the persistent data folder, shared
// by every environment. A file from the server is kept at its own relative path with its entity
// tag in the file beside it named like it plus ".etag"; an archive ("pack.zip") is kept unpacked in
// a folder of the archive's name.
//
// Every path it is given is relative to the cache folder and must be plain names joined by "/"
// (see IsPlainRelativePath); anything else is refused with Engine::ArgumentException, so nothing
// from the server lands outside the folder. `files` must outlive the manager. Main thread only.
class FileCacheManager
{
public:
    // Creates the cache folder when it is missing.
    explicit FileCacheManager(const Engine::FileSystem& files);

    const std::string& GetCacheDirectoryPath() const { return _cacheDirectoryPath; }
    std::string GetPathInCacheDirectory(std::string_view path) const;
    std::string GetETagFilePath(std::string_view path) const
    {
        return GetPathInCacheDirectory(path) + ".etag";
    }

    // For an archive whether its folder exists, else whether the file exists.
    bool IsCachedFileExists(std::string_view path) const;
    std::optional<std::string> GetFileETag(std::string_view path) const;

    // Stores a downloaded copy. An archive is unpacked into a temporary folder first and renamed
    // into place only once complete, so a broken archive leaves the previous copy and its tag as
    // they were (and throws). A new copy without a tag removes the previous tag, which belonged to
    // the old content.
    void Put(std::string_view path, std::span<const std::uint8_t> bytes,
             const std::optional<std::string>& tag);

    std::optional<Engine::Bytes> GetFile(std::string_view path) const;
    // The files directly inside a folder of the cache, as absolute paths; empty when it is missing.
    std::vector<std::string> ListFiles(std::string_view folder) const;
    // An absolute path of a file in the cache, relative to the cache folder.
    std::string GetPathRelativeToCache(std::string_view file) const;

    static bool IsArchive(std::string_view path);

private:
    void PutArchive(const std::string& target, std::span<const std::uint8_t> bytes);

    const Engine::FileSystem& _files;
    std::string _cacheDirectoryPath;
};

}  // namespace Quorvane::RemoteResources
