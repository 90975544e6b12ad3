/*
 * Picks one layer from several sources of settings and answers every later read from it.
 * Initialize reads the data versions, drops unsuitable layers, sorts the rest and loads them one
 * at a time until one succeeds; that layer becomes _currentLayer, which the other methods consult.
 * Until then, or when no layer loads, reads give none and the version is -1. A remote layer is
 * also written to the cache, once after loading and again after its overrides are downloaded.
 */
#include "remote-settings/DataLayerGroup.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/tasks/TaskCombinators.h"
#include "remote-settings/Cache.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{
namespace
{

// Splits at each dot, so "1.20.3" gives 1, 20 and 3. An empty part ("", "1.", "1..2") throws, as
// does a number too large for long long.
std::vector<long long> VersionParts(std::string_view version)
{
    std::vector<long long> parts;
    while (true)
    {
        const std::size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts a leading minus, hence the separate test for it. It also stops
        // quietly at the first foreign character, so comparing `end` with the end of the part is
        // what rejects "3b".
        if (part.empty() || part.front() == '-' || error != std::errc() || end != part.data() + part.size())
        {
            throw Engine::FormatException("Not a version of whole numbers: " + std::string(version));
        }
        parts.push_back(value);
        if (dot == std::string_view::npos)
        {
            return parts;
        }
        version.remove_prefix(dot + 1);
    }
}

}  // namespace

DataLayerGroup::DataLayerGroup(std::vector<std::unique_ptr<DataLayer>> layers, Cache& cache,
                               std::string applicationVersion)
    : _layers(std::move(layers))
    , _cache(cache)
    , _applicationVersion(std::move(applicationVersion))
{
}

int DataLayerGroup::CompareVersion(std::string_view version, std::string_view targetVersion)
{
    SettingsLog::Trace("Comparing versions: " + std::string(version) + " -> " + std::string(targetVersion));
    // Both texts are parsed in full before any number is compared, so a malformed later part
    // throws even when the first numbers already differ.
    const std::vector<long long> left = VersionParts(version);
    const std::vector<long long> right = VersionParts(targetVersion);
    // Numbers are compared, not text: "1.10" against "1.9" gives 1, because 10 is greater than 9.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i)
    {
        const long long a = i < left.size() ? left[i] : 0;
        const long long b = i < right.size() ? right[i] : 0;
        if (a != b)
        {
            return a > b ? 1 : -1;
        }
    }
    return 0;
}

bool DataLayerGroup::IsCandidate(const DataLayer& layer) const
{
    // A layer whose version read failed is in Error by now and is turned away here.
    if (layer.GetStatus() != DataLayer::EStatus::PreInitialized)
    {
        return false;
    }
    // At the level of the other drops from the candidates (a data version that could not be read).
    if (!layer.GetMinVersion())
    {
        SettingsLog::Trace("Data layer " + layer.GetId() + " dropped: it has no MinVersion");
        return false;
    }
    // CompareVersion parses both versions, so a malformed application version lands in this
    // handler for each layer that gets this far, and none of them remains a candidate.
    try
    {
        return CompareVersion(_applicationVersion, *layer.GetMinVersion()) >= 0;
    }
    catch (const Engine::FormatException& error)
    {
        SettingsLog::Trace("Data layer " + layer.GetId() + " dropped: MinVersion \"" +
                           *layer.GetMinVersion() + "\" against application version \"" +
                           _applicationVersion + "\": " + error.what());
        return false;
    }
}

Engine::Task<void> DataLayerGroup::Initialize()
{
    std::vector<Engine::Task<void>> prefetches;
    for (const auto& layer : _layers)
    {
        prefetches.push_back(layer->PrefetchDataVersion());
    }
    // All version reads must be over before the next step: erasing a layer destroys it and its
    // provider, which a running read would still be using.
    co_await Engine::WhenAll(std::move(prefetches));

    std::erase_if(_layers, [this](const auto& layer) { return !IsCandidate(*layer); });
    // Layers as (version, priority) of (12, 1), (12, 0) and (15, 5) end up as (15, 5), (12, 0),
    // (12, 1). The stable sort keeps the constructor's order where both numbers are equal.
    std::stable_sort(_layers.begin(), _layers.end(),
                     [](const auto& a, const auto& b)
                     {
                         if (a->GetDataVersion() != b->GetDataVersion())
                         {
                             return a->GetDataVersion() > b->GetDataVersion();
                         }
                         return a->GetPriority() < b->GetPriority();
                     });
    std::string ids;
    for (const auto& layer : _layers)
    {
        ids += (ids.empty() ? "" : ", ") + layer->GetId();
    }
    SettingsLog::Trace("Data layers: " + ids);

    // A layer is loaded only after the ones before it have failed, so the layers behind the chosen
    // one stay in the list without their files.
    for (const auto& layer : _layers)
    {
        co_await layer->Initialize();
        if (layer->GetStatus() != DataLayer::EStatus::Initialized)
        {
            SettingsLog::Error("Data layer failed to initialize: " + layer->GetId());
            continue;
        }
        // Has to be set before the cache is written, because StoreCurrentLayerIntoCache reads from
        // _currentLayer.
        _currentLayer = layer.get();
        if (_currentLayer->IsRemote())
        {
            StoreCurrentLayerIntoCache();
        }
        SettingsLog::Trace("Data layer initialized: " + std::to_string(_currentLayer->GetDataVersion()) +
                           " (" + _currentLayer->GetId() + ")");
        co_return;
    }
    SettingsLog::Error("No data layer was initialized");
}

bool DataLayerGroup::IsInitialized() const
{
    // Looks at the layer's present status as well, so this turns false whenever the chosen layer
    // leaves Initialized, for instance while it is Overriding.
    return _currentLayer != nullptr && _currentLayer->GetStatus() == DataLayer::EStatus::Initialized;
}

std::optional<std::string> DataLayerGroup::GetData(const std::string& key) const
{
    return _currentLayer ? _currentLayer->GetData(key) : std::nullopt;
}

int DataLayerGroup::GetDataVersion() const
{
    return _currentLayer ? _currentLayer->GetDataVersion() : -1;
}

void DataLayerGroup::RegisterOverride(const std::string& key, const std::string& overridedKey)
{
    if (_currentLayer)
    {
        _currentLayer->RegisterOverride(key, overridedKey);
    }
    SettingsLog::Trace("Registered override: " + key + " -> " + overridedKey);
}

Engine::Task<void> DataLayerGroup::DownloadOverrides()
{
    if (!_currentLayer)
    {
        co_return;
    }
    // If this await throws, the cache below is not rewritten.
    co_await _currentLayer->DownloadOverrides();
    if (_currentLayer->IsRemote())
    {
        StoreCurrentLayerIntoCache();
    }
}

void DataLayerGroup::StoreCurrentLayerIntoCache()
{
    SettingsLog::Trace("Put layer " + _currentLayer->GetId() + " into cache.");
    _cache.Reset();
    for (const std::string& key : _currentLayer->GetKeys())
    {
        // GetData gives the override's text for a mapped key, so that text is what gets cached
        // under the original key.
        _cache.Save(key, _currentLayer->GetData(key));
    }
    // GetKeys need not list this file, so it is written separately. It comes after the settings
    // files because a cache layer can offer no version without it: ReadDataVersionFile fails when
    // it is missing.
    _cache.Save(std::string("DataVersion.json"),
                std::optional<std::string>(WriteDataVersion(_currentLayer->GetDataVersionObject())));
}

}  // namespace Quorvane::RemoteSettings
