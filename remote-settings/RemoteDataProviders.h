#pragma once

#include <memory>
#include <optional>
#include <string>

#include "remote-settings/JsonDataProvider.h"
#include "remote-settings/RemoteResourceReader.h"

namespace Engine
{
class FileSystem;
class HttpClient;
}  // namespace Engine

namespace Quorvane::RemoteSettings
{

// The settings server's pack: the version from the server's own "DataVersion.json", the files
// from "pack.zip", fetched once through the download cache and read from disk after that.
//
// When the pack cannot be fetched and the download cache only holds an earlier pack, that pack is
// used only if its own "DataVersion.json" is at least the version the server just reported;
// otherwise the read fails, so older files are never taken for newer data. `http` and `files` must
// outlive the provider.
class RemoteServerPackDataProvider final : public IJsonDataProvider
{
public:
    static constexpr const char* PackName = "pack.zip";

    RemoteServerPackDataProvider(Engine::HttpClient& http, const Engine::FileSystem& files,
                                 std::string remoteUrl);

    Engine::Task<DataVersion> GetDataVersion() override;
    // The pack's member of that name; fails when the pack cannot be had (see above).
    Engine::Task<std::optional<std::string>> GetData(std::string key) override;
    // Throws Engine::NotImplementedException.
    Engine::Task<bool> HasData(std::string key) override;

private:
    Engine::Task<void> FetchPack();
    std::optional<std::string> ReadMember(const std::string& key) const;

    Engine::HttpClient& _http;
    const Engine::FileSystem& _files;
    std::string _remoteUrl;
    bool _isPackDownloaded = false;
    std::unique_ptr<RemoteResources::RemoteResourceReader> _reader;
    // The version the server reported; none until it was read.
    std::optional<std::int32_t> _serverVersion;
};

// Single files from the server at the server address joined with the key; any failure is none.
// `http` must outlive the provider.
class RemoteServerDataProvider final : public IJsonDataProvider
{
public:
    RemoteServerDataProvider(Engine::HttpClient& http, std::string remoteUrl);

    Engine::Task<DataVersion> GetDataVersion() override { return ReadDataVersionFile(*this); }
    Engine::Task<std::optional<std::string>> GetData(std::string key) override;
    // Throws Engine::NotImplementedException.
    Engine::Task<bool> HasData(std::string key) override;

private:
    Engine::HttpClient& _http;
    std::string _remoteUrl;
};

}  // namespace Quorvane::RemoteSettings
