#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace Engine
{
class Application;
class Preferences;
}  // namespace Engine

namespace Quorvane::RemoteSettings
{

// Bytes by key: where the settings cache keeps its entries. Main thread only.
class ICacheStorage
{
public:
    virtual ~ICacheStorage() = default;
    virtual void Set(const std::string& key, std::span<const std::uint8_t> bytes) = 0;
    virtual bool Has(const std::string& key) const = 0;
    // Throws when the entry is missing or cannot be read.
    virtual Engine::Bytes Get(const std::string& key) const = 0;
    virtual void Remove(const std::string& key) = 0;
};

// One file per entry in "remotesettings_cache/<environment>" under the persistent data folder,
// named by its key. A key that is not a plain file name (see IsPlainName) is refused with
// Engine::ArgumentException, so no key reaches outside the folder. `files` must outlive the
// storage.
class FileCacheStorage final : public ICacheStorage
{
public:
    // Creates the folder; a failure is logged and later writes fail one by one.
    FileCacheStorage(const Engine::FileSystem& files, std::string_view environmentName);

    const std::string& GetCachePath() const { return _cachePath; }

    void Set(const std::string& key, std::span<const std::uint8_t> bytes) override;
    bool Has(const std::string& key) const override;
    Engine::Bytes Get(const std::string& key) const override;
    void Remove(const std::string& key) override;

private:
    std::string PathOf(const std::string& key) const;

    const Engine::FileSystem& _files;
    std::string _cachePath;
};

// One preference per entry, named by the prefix followed by the key, holding the Base64 text of
// the bytes. Never commits the preferences itself: its writes last from the store's next Save.
// `preferences` must outlive the storage.
class PreferencesCacheStorage final : public ICacheStorage
{
public:
    explicit PreferencesCacheStorage(Engine::Preferences& preferences, std::string prefix = "_cacheStorage");

    std::string TransformKey(const std::string& key) const { return _prefix + key; }

    void Set(const std::string& key, std::span<const std::uint8_t> bytes) override;
    bool Has(const std::string& key) const override;
    Engine::Bytes Get(const std::string& key) const override;
    void Remove(const std::string& key) override;

private:
    Engine::Preferences& _preferences;
    std::string _prefix;
};

// The storage of one environment's settings cache: preferences under "__rs_cache_" + the
// environment's name in a web build, files everywhere else. Everything it is given must outlive it.
class CacheStorage final : public ICacheStorage
{
public:
    CacheStorage(const Engine::Application& application, const Engine::FileSystem& files,
                 Engine::Preferences& preferences, std::string_view environmentName);

    static std::unique_ptr<ICacheStorage> CreateStorage(const Engine::Application& application,
                                                        const Engine::FileSystem& files,
                                                        Engine::Preferences& preferences,
                                                        std::string_view environmentName);

    void Set(const std::string& key, std::span<const std::uint8_t> bytes) override
    {
        _storage->Set(key, bytes);
    }
    bool Has(const std::string& key) const override { return _storage->Has(key); }
    Engine::Bytes Get(const std::string& key) const override { return _storage->Get(key); }
    void Remove(const std::string& key) override { _storage->Remove(key); }

private:
    std::unique_ptr<ICacheStorage> _storage;
};

}  // namespace Quorvane::RemoteSettings
