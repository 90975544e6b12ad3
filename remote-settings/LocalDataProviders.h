#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "remote-settings/JsonDataProvider.h"

namespace Engine
{
class FileSystem;
class HttpClient;
}  // namespace Engine

namespace Quorvane::RemoteSettings
{

class Cache;

// The copy built into the application: the text asset "RemoteSettings/<environment>/<key>" with
// the key's extension removed. A missing or failing asset is none, never an error. `resources`
// must outlive the provider.
class ResourcesDataProvider final : public IJsonDataProvider
{
public:
    ResourcesDataProvider(const ITextResources& resources, std::string_view environmentName);

    const std::string& GetBasePath() const { return _basePath; }

    Engine::Task<DataVersion> GetDataVersion() override { return ReadDataVersionFile(*this); }
    Engine::Task<std::optional<std::string>> GetData(std::string key) override;
    // Throws Engine::NotImplementedException.
    Engine::Task<bool> HasData(std::string key) override;

private:
    const ITextResources& _resources;
    std::string _basePath;
};

// The settings cache; reads complete at once. `storage` must outlive the provider.
class LocalCacheDataProvider final : public IJsonDataProvider
{
public:
    explicit LocalCacheDataProvider(Cache& storage) : _storage(storage) {}

    Engine::Task<DataVersion> GetDataVersion() override { return ReadDataVersionFile(*this); }
    Engine::Task<std::optional<std::string>> GetData(std::string key) override;
    Engine::Task<bool> HasData(std::string key) override;

private:
    Cache& _storage;
};

// Files shipped beside the application: "<streaming assets>/RemoteSettings/<environment>/<key>",
// downloaded when the streaming folder is an address. Any failure is none. `http` and `files`
// must outlive the provider.
class StreamingAssetsDataProvider final : public IJsonDataProvider
{
public:
    StreamingAssetsDataProvider(Engine::HttpClient& http, const Engine::FileSystem& files,
                                std::string_view streamingAssetsPath, std::string_view environmentName);

    Engine::Task<DataVersion> GetDataVersion() override { return ReadDataVersionFile(*this); }
    Engine::Task<std::optional<std::string>> GetData(std::string key) override;
    // Throws Engine::NotImplementedException.
    Engine::Task<bool> HasData(std::string key) override;

private:
    Engine::HttpClient& _http;
    const Engine::FileSystem& _files;
    std::string _basePath;
};

}  // namespace Quorvane::RemoteSettings
