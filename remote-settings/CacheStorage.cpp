/*
 * Stores bytes by key in one of two places, chosen once at construction: files in a folder per
 * environment, or preferences holding text. Each store first translates the key, into a checked
 * path or a prefixed name. The wrapper built for an environment picks the store from the kind of
 * build and forwards every call to it.
 */
#include "remote-settings/CacheStorage.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Path.h"
#include "engine/platform/Preferences.h"
#include "remote-settings/Base64.h"
#include "remote-settings/SafeNames.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{

FileCacheStorage::FileCacheStorage(const Engine::FileSystem& files, std::string_view environmentName)
    : _files(files)
    , _cachePath(Engine::Path::Combine(
          Engine::Path::Combine(files.GetPersistentDataPath(), "remotesettings_cache"), environmentName))
{
    // An exception leaving this constructor would stop the whole cache from being built, so a
    // missing folder is only logged.
    try
    {
        _files.CreateDirectory(_cachePath);
    }
    catch (const std::exception& error)
    {
        SettingsLog::Error(std::string("Error creating cache directory: ") + error.what());
    }
}

std::string FileCacheStorage::PathOf(const std::string& key) const
{
    // Set, Has, Get and Remove all build their path here, so this one check covers the four of
    // them.
    if (!IsPlainName(key))
    {
        throw Engine::ArgumentException("Cache key is not a plain file name: " + key);
    }
    return Engine::Path::Combine(_cachePath, key);
}

void FileCacheStorage::Set(const std::string& key, std::span<const std::uint8_t> bytes)
{
    _files.WriteAllBytes(PathOf(key), bytes);
}

bool FileCacheStorage::Has(const std::string& key) const
{
    return _files.FileExists(PathOf(key));
}

Engine::Bytes FileCacheStorage::Get(const std::string& key) const
{
    std::optional<Engine::Bytes> bytes = _files.ReadAllBytes(PathOf(key));
    // Turns an empty result into the exception the storage interface promises, which the cache's
    // Load catches and answers with a default value.
    if (!bytes)
    {
        throw Engine::IOException("No cache entry " + key);
    }
    return std::move(*bytes);
}

void FileCacheStorage::Remove(const std::string& key)
{
    _files.DeleteFile(PathOf(key));
}

PreferencesCacheStorage::PreferencesCacheStorage(Engine::Preferences& preferences, std::string prefix)
    : _preferences(preferences)
    , _prefix(std::move(prefix))
{
}

void PreferencesCacheStorage::Set(const std::string& key, std::span<const std::uint8_t> bytes)
{
    // Preferences take strings, so the raw bytes are encoded first, at a cost of four characters
    // for every three bytes.
    _preferences.SetString(TransformKey(key), Base64::Encode(bytes));
}

bool PreferencesCacheStorage::Has(const std::string& key) const
{
    return _preferences.HasKey(TransformKey(key));
}

Engine::Bytes PreferencesCacheStorage::Get(const std::string& key) const
{
    std::optional<Engine::Bytes> bytes = Base64::Decode(_preferences.GetString(TransformKey(key)));
    // Text that does not decode, such as one whose length is not a multiple of 4, is refused
    // instead of being passed on as an empty entry.
    if (!bytes)
    {
        throw Engine::FormatException("Cache entry " + key + " is not Base64 text");
    }
    return std::move(*bytes);
}

void PreferencesCacheStorage::Remove(const std::string& key)
{
    _preferences.DeleteKey(TransformKey(key));
}

CacheStorage::CacheStorage(const Engine::Application& application, const Engine::FileSystem& files,
                           Engine::Preferences& preferences, std::string_view environmentName)
    : _storage(CreateStorage(application, files, preferences, environmentName))
{
}

// Runs while the wrapper's only member is still being initialized, so it works from its arguments
// alone.
std::unique_ptr<ICacheStorage> CacheStorage::CreateStorage(const Engine::Application& application,
                                                           const Engine::FileSystem& files,
                                                           Engine::Preferences& preferences,
                                                           std::string_view environmentName)
{
    if (application.IsWebBuild())
    {
        // For an environment named "dev" the prefix is "__rs_cache_dev", and the key list lands in
        // the preference "__rs_cache_dev__keys".
        return std::make_unique<PreferencesCacheStorage>(preferences,
                                                         "__rs_cache_" + std::string(environmentName));
    }
    return std::make_unique<FileCacheStorage>(files, environmentName);
}

}  // namespace Quorvane::RemoteSettings
