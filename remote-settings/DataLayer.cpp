/*
 * Loads one layer of settings texts through a provider and serves them by key. A status fixes the
 * order of calls: prefetch the version, initialize, then optionally register overrides and
 * download them. Base and override texts share one map, and an override redirects a lookup to
 * another entry instead of replacing the text. Ordinary failures in the first two steps end in the
 * error status, while cancellation passes on to the caller.
 */
#include "remote-settings/DataLayer.h"

#include <algorithm>
#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/data/TypeInfo.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{

DataLayer::DataLayer(std::unique_ptr<IJsonDataProvider> provider, std::vector<std::string> keys, int priority,
                     std::string id, bool isRemote)
    : _dataProvider(std::move(provider))
    , _keys(std::move(keys))
    , _priority(priority)
    , _id(std::move(id))
    , _isRemote(isRemote)
{
}

Engine::Task<void> DataLayer::PrefetchDataVersion()
{
    // This check stands outside the try, so a call in the wrong state throws to the caller and
    // leaves the status as it was.
    if (_status != EStatus::NotInitialized)
    {
        throw Engine::InvalidOperationException("Layer must be not initialized to prefetch data version.");
    }
    // Set before the await, so a second call made while the first one waits is refused.
    _status = EStatus::PreInitializing;
    std::string message;
    try
    {
        _dataVersion = co_await _dataProvider->GetDataVersion();
        _status = EStatus::PreInitialized;
        SettingsLog::Trace("Prefetched data version for layer " + _id + ": " +
                           std::to_string(_dataVersion.Version));
        co_return;
    }
    catch (const Engine::OperationCanceledException&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        // Copied because the exception's text may not outlive the handler.
        message = error.what();
    }
    SettingsLog::Trace("Failed to prefetch data version for layer " + _id + ": " + message);
    _status = EStatus::Error;
}

Engine::Task<void> DataLayer::Initialize()
{
    std::string failure;
    try
    {
        // The state check in LoadKeys throws inside this try, so initializing without a prefetched
        // version ends in the error status, not in an exception.
        co_await LoadKeys();
        co_return;
    }
    catch (const Engine::OperationCanceledException&)
    {
        throw;
    }
    catch (...)
    {
        failure = SettingsLog::DescribeCurrent();
    }
    SettingsLog::Trace("Layer " + _id + " not initialized because of error.");
    SettingsLog::Error(failure);
    _status = EStatus::Error;
}

Engine::Task<void> DataLayer::LoadKeys()
{
    if (_status != EStatus::PreInitialized)
    {
        throw Engine::InvalidOperationException("Layer must be pre initialized to initialize.");
    }
    _status = EStatus::Initializing;
    for (const std::string& key : _keys)
    {
        std::optional<std::string> text;
        try
        {
            text = co_await _dataProvider->GetData(key);
        }
        catch (...)
        {
            SettingsLog::Trace("Layer " + _id + " can't get file: " + key);
            throw;
        }
        // A missing or empty text is no failure: the key is left out, and GetData gives none for
        // it.
        if (text && !text->empty())
        {
            // Checked before storing, so unreadable text never enters the map. With keys a, b and
            // c, an unreadable b ends the load with a stored and c never requested.
            CheckReadable(key, *text);
            _data[key] = std::move(*text);
        }
    }
    SettingsLog::Trace("Layer " + _id + " initialized successfully.");
    _status = EStatus::Initialized;
}

void DataLayer::RegisterOverride(const std::string& key, const std::string& overridedKey)
{
    if (_status != EStatus::Initialized && _status != EStatus::Overriding)
    {
        throw Engine::InvalidOperationException("Layer " + _id +
                                                " must be initialized before registering override");
    }
    _status = EStatus::Overriding;
    for (auto& [mapped, target] : _overrides)
    {
        if (mapped == key)
        {
            // Keeps one mapping per key: registering a to b and then a to c leaves only a to c.
            target = overridedKey;
            return;
        }
    }
    _overrides.emplace_back(key, overridedKey);
}

Engine::Task<void> DataLayer::DownloadOverrides()
{
    if (_status != EStatus::Overriding)
    {
        throw Engine::InvalidOperationException("Status must be overriding to download overrides.");
    }
    if (_overrides.empty())
    {
        _status = EStatus::Initialized;
        co_return;
    }
    // Leaving the overriding state before the first await makes a second download, or a new
    // registration, fail its check while this one runs.
    _status = EStatus::NotInitialized;
    std::vector<std::string> failed;
    // A copy: the mappings are walked across awaits.
    const auto overrides = _overrides;
    for (const auto& [key, overrideKey] : overrides)
    {
        std::optional<std::string> text;
        try
        {
            text = co_await _dataProvider->GetData(overrideKey);
            if (text && !text->empty())
            {
                CheckReadable(overrideKey, *text);
            }
        }
        catch (const Engine::FormatException& error)
        {
            // Unreadable content is logged, a failed fetch below is not. Either one costs only
            // this override, and the loop goes on to the next.
            SettingsLog::Error(error.what());
            text.reset();
        }
        catch (const Engine::OperationCanceledException&)
        {
            throw;
        }
        catch (const std::exception&)
        {
            text.reset();
        }
        if (text && !text->empty())
        {
            _data[overrideKey] = std::move(*text);
        }
        else
        {
            failed.push_back(key);
        }
    }
    // Without its mapping a key falls back to its base text. If a to a1 loads and b to b1 fails, a
    // reads the text of a1 and b reads its own.
    std::erase_if(_overrides, [&](const auto& mapping)
                  { return std::find(failed.begin(), failed.end(), mapping.first) != failed.end(); });
    _status = EStatus::Initialized;
}

void DataLayer::CheckReadable(const std::string& key, std::string_view text) const
{
    // Only remote layers are parsed here; texts of other layers are stored unchecked.
    if (!_isRemote)
    {
        return;
    }
    const Engine::Data::JsonParseResult<Engine::Data::Json> parsed =
        Engine::Data::JsonParser::Parse<Engine::Data::Json>(text);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("Layer " + _id + " has an unreadable file " + key + ": " +
                                      parsed.Error);
    }
}

std::optional<std::string> DataLayer::GetData(const std::string& key) const
{
    // The redirect is followed once: with a to b and b to c, asking for a reads the entry b. Until
    // the overrides are downloaded, an overridden key gives none unless its target was already
    // loaded.
    std::string target = key;
    for (const auto& [mapped, overrideKey] : _overrides)
    {
        if (mapped == key)
        {
            target = overrideKey;
            break;
        }
    }
    const auto found = _data.find(target);
    return found == _data.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> DataLayer::GetKeys() const
{
    std::vector<std::string> keys = _keys;
    // Override targets follow the base keys, so a target that is also a base key is listed twice.
    for (const auto& mapping : _overrides)
    {
        keys.push_back(mapping.second);
    }
    return keys;
}

}  // namespace Quorvane::RemoteSettings
