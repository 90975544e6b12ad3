/*
 * Keeps downloaded files on disk together with the entity tags they came with. Every path from a
 * caller goes through GetPathInCacheDirectory, which checks it before joining it to the cache
 * folder; the tag path is derived from that result. Put stores the content first and the tag
 * second, and unpacks archives into folders, so lookups by path must ask IsArchive whether to
 * expect a folder or a file.
 */
#include "remote-settings/FileCacheManager.h"

#include <filesystem>

#include "engine/core/Exceptions.h"
#include "engine/platform/Path.h"
#include "remote-settings/SafeNames.h"
#include "remote-settings/ZipUtility.h"

namespace Quorvane::RemoteResources
{

FileCacheManager::FileCacheManager(const Engine::FileSystem& files)
    : _files(files)
    , _cacheDirectoryPath(Engine::Path::Combine(files.GetPersistentDataPath(), "_RemoteResourceCache"))
{
    _files.CreateDirectory(_cacheDirectoryPath);
}

bool FileCacheManager::IsArchive(std::string_view path)
{
    // The match is case-sensitive: "pack.ZIP" is stored as an ordinary file.
    return path.ends_with(".zip");
}

std::string FileCacheManager::GetPathInCacheDirectory(std::string_view path) const
{
    if (!RemoteSettings::IsPlainRelativePath(path))
    {
        throw Engine::ArgumentException("Not a plain path inside the download cache: " + std::string(path));
    }
    return Engine::Path::Combine(_cacheDirectoryPath, path);
}

bool FileCacheManager::IsCachedFileExists(std::string_view path) const
{
    const std::string full = GetPathInCacheDirectory(path);
    return IsArchive(path) ? _files.DirectoryExists(full) : _files.FileExists(full);
}

std::optional<std::string> FileCacheManager::GetFileETag(std::string_view path) const
{
    return _files.ReadAllText(GetETagFilePath(path));
}

void FileCacheManager::Put(std::string_view path, std::span<const std::uint8_t> bytes,
                           const std::optional<std::string>& tag)
{
    const std::string target = GetPathInCacheDirectory(path);
    // The path may contain folders of its own, as in "a/b.json", so the parent has to exist before
    // the write.
    _files.CreateDirectory(std::filesystem::path(target).parent_path().generic_string());
    if (IsArchive(path))
    {
        PutArchive(target, bytes);
    }
    else
    {
        _files.WriteAllBytes(target, bytes);
    }
    // Done only after the content is stored, so an exception above leaves the earlier tag file
    // alone. An empty tag counts as none.
    if (tag && !tag->empty())
    {
        _files.WriteAllText(GetETagFilePath(path), *tag);
    }
    else
    {
        _files.DeleteFile(GetETagFilePath(path));
    }
}

void FileCacheManager::PutArchive(const std::string& target, std::span<const std::uint8_t> bytes)
{
    // The ".zip.unpacking" ending cannot be a cached archive's own folder, which ends in ".zip".
    const std::string unpacking = target + ".unpacking";
    try
    {
        ZipUtility::ExtractZip(bytes, unpacking);
        // The old folder has to go first, since a rename cannot replace a directory that still has
        // files in it.
        _files.DeleteDirectory(target);
        std::filesystem::rename(_files.Resolve(unpacking), _files.Resolve(target));
    }
    catch (...)
    {
        // The error_code overload keeps a failed clean-up from throwing, so the caller receives
        // the original exception.
        std::error_code ignored;
        std::filesystem::remove_all(_files.Resolve(unpacking), ignored);
        throw;
    }
}

std::optional<Engine::Bytes> FileCacheManager::GetFile(std::string_view path) const
{
    return _files.ReadAllBytes(GetPathInCacheDirectory(path));
}

std::vector<std::string> FileCacheManager::ListFiles(std::string_view folder) const
{
    return _files.ListFiles(GetPathInCacheDirectory(folder));
}

std::string FileCacheManager::GetPathRelativeToCache(std::string_view file) const
{
    return _files.GetRelativePath(_cacheDirectoryPath, file);
}

}  // namespace Quorvane::RemoteResources
