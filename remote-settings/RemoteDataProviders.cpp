/*
 * Supplies settings text from the server in two ways: out of one downloaded pack, or with one
 * request per key. For the pack, a version read stores the server's number; the first data read
 * then fetches the archive, compares a kept older copy with that number and serves members from
 * the download cache. The comparison takes place only if a version has been read, so the version
 * must be read first. The single-file way keeps no such state and turns request errors into an
 * empty result.
 */
#include "remote-settings/RemoteDataProviders.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Path.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{
namespace
{

void LogServerFailure(const std::string& file, const std::string& message)
{
    SettingsLog::Trace("Failed to get data \"" + file + "\" from remote server: " + message);
}

}  // namespace

RemoteServerPackDataProvider::RemoteServerPackDataProvider(Engine::HttpClient& http,
                                                           const Engine::FileSystem& files,
                                                           std::string remoteUrl)
    : _http(http)
    , _files(files)
    , _remoteUrl(std::move(remoteUrl))
{
}

Engine::Task<DataVersion> RemoteServerPackDataProvider::GetDataVersion()
{
    // Holds the original exception so that, once the failure is logged, the caller receives it
    // with its own type and message.
    std::exception_ptr failure;
    std::string message;
    try
    {
        const std::string text =
            co_await WebRequestHelper::Download(_http, Engine::Path::Combine(_remoteUrl, "DataVersion.json"));
        const DataVersion version = ParseDataVersion(text);
        // FetchPack compares a kept pack with this number; a failed read leaves an earlier number
        // in place.
        _serverVersion = version.Version;
        co_return version;
    }
    catch (const std::exception& error)
    {
        failure = std::current_exception();
        message = error.what();
    }
    LogServerFailure("DataVersion.json", message);
    std::rethrow_exception(failure);
}

Engine::Task<std::optional<std::string>> RemoteServerPackDataProvider::GetData(std::string key)
{
    // FetchPack sets the flag as its last step, so after a failed fetch the next read tries again
    // with a new reader.
    if (!_isPackDownloaded)
    {
        co_await FetchPack();
    }
    co_return ReadMember(key);
}

Engine::Task<void> RemoteServerPackDataProvider::FetchPack()
{
    _reader = std::make_unique<RemoteResources::RemoteResourceReader>(_http, _files, _remoteUrl);
    const RemoteResources::ELoadOutcome outcome = co_await _reader->LoadFile(PackName);
    // The other outcomes mean the copy was just downloaded or confirmed by the server, so only a
    // kept copy is compared. With server version 12, a pack holding 12 passes and one holding 11
    // is refused.
    if (outcome == RemoteResources::ELoadOutcome::KeptAfterFailure && _serverVersion)
    {
        std::optional<DataVersion> packVersion;
        try
        {
            // Goes to ReadMember directly, because GetData would start another fetch while the
            // flag is still false.
            const std::optional<std::string> text = ReadMember("DataVersion.json");
            packVersion = text ? std::optional(ParseDataVersion(*text)) : std::nullopt;
        }
        catch (const std::exception&)
        {
        }
        // A missing or unparsable version file leaves packVersion empty, which is refused just
        // like an older number.
        if (!packVersion || packVersion->Version < *_serverVersion)
        {
            throw Engine::InvalidOperationException("The stored pack.zip is older than data version " +
                                                    std::to_string(*_serverVersion) + " of the server");
        }
    }
    _isPackDownloaded = true;
    SettingsLog::Trace("Pack.zip downloaded");
}

std::optional<std::string> RemoteServerPackDataProvider::ReadMember(const std::string& key) const
{
    const std::optional<Engine::Bytes> bytes = _reader->GetFile(Engine::Path::Combine(PackName, key));
    if (!bytes)
    {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

Engine::Task<bool> RemoteServerPackDataProvider::HasData(std::string)
{
    throw Engine::NotImplementedException("RemoteServerPackDataProvider.HasData is not implemented");
}

RemoteServerDataProvider::RemoteServerDataProvider(Engine::HttpClient& http, std::string remoteUrl)
    : _http(http)
    , _remoteUrl(std::move(remoteUrl))
{
}

Engine::Task<std::optional<std::string>> RemoteServerDataProvider::GetData(std::string key)
{
    std::string message;
    try
    {
        // Awaiting inside the try block brings a failed download to the handler below, which makes
        // it an empty result.
        co_return co_await WebRequestHelper::Download(_http, Engine::Path::Combine(_remoteUrl, key));
    }
    catch (const std::exception& error)
    {
        message = error.what();
    }
    LogServerFailure(key, message);
    co_return std::nullopt;
}

Engine::Task<bool> RemoteServerDataProvider::HasData(std::string)
{
    throw Engine::NotImplementedException("RemoteServerDataProvider.HasData is not implemented");
}

}  // namespace Quorvane::RemoteSettings
