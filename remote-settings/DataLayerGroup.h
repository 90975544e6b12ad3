#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "remote-settings/DataLayer.h"

namespace Quorvane::RemoteSettings
{

class Cache;

// The layers of the settings store and the one in use. The choice: among the layers whose data
// version could be read and whose MinVersion the application meets, the newest data wins, and at
// equal versions the lower priority number; a layer without a MinVersion, or with one that is not
// a version, is dropped with a Trace line; a layer that fails to load gives way to the next. A
// server layer in use is copied into the settings cache, so the next start can do without the
// network. Owns its layers; `cache` must outlive the group, and the group its awaitables. Main
// thread only.
class DataLayerGroup
{
public:
    DataLayerGroup(std::vector<std::unique_ptr<DataLayer>> layers, Cache& cache,
                   std::string applicationVersion);

    // Chooses the layer in use; completes normally whether or not one could be loaded. Ends
    // cancelled, trying no further layer, when a layer's read is cancelled.
    Engine::Task<void> Initialize();
    bool IsInitialized() const;
    // None when no layer is in use.
    std::optional<std::string> GetData(const std::string& key) const;
    // -1 when no layer is in use.
    int GetDataVersion() const;
    void RegisterOverride(const std::string& key, const std::string& overridedKey);
    // Loads the override files of the layer in use and, for the server layer, rewrites the cache;
    // a cancelled read ends it cancelled, with the cache untouched.
    Engine::Task<void> DownloadOverrides();

    // After the choice, the candidates in the order they were tried.
    const std::vector<std::unique_ptr<DataLayer>>& GetLayers() const { return _layers; }
    const DataLayer* GetCurrentLayer() const { return _currentLayer; }

    // 1, 0 or -1 as `version` is newer than, equal to or older than `targetVersion`, number by
    // number, a missing number counting as 0 ("1.2" equals "1.2.0"). Throws Engine::FormatException
    // for a part that is not a whole decimal number.
    static int CompareVersion(std::string_view version, std::string_view targetVersion);

private:
    bool IsCandidate(const DataLayer& layer) const;
    void StoreCurrentLayerIntoCache();

    std::vector<std::unique_ptr<DataLayer>> _layers;
    Cache& _cache;
    std::string _applicationVersion;
    DataLayer* _currentLayer = nullptr;
};

}  // namespace Quorvane::RemoteSettings
