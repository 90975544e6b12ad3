#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "remote-settings/JsonDataProvider.h"
#include "remote-settings/SettingsRecords.h"

namespace Quorvane::RemoteSettings
{

// One source of the settings files: a provider, the data version it declares, its priority and
// the texts loaded from it, with the A/B-test override mappings applied on read. Owns its
// provider. Its awaitables use the layer until they complete, so it must outlive them. Main
// thread only.
//
// A cancelled read (the HTTP client gone with a request pending, at the end of the game) is no
// failure of the source: the awaitable that made it ends cancelled at once and reads nothing more.
class DataLayer
{
public:
    enum class EStatus
    {
        NotInitialized = 0,
        PreInitializing = 1,
        PreInitialized = 2,
        Initializing = 3,
        Initialized = 4,
        Error = 5,
        Overriding = 6,
    };

    DataLayer(std::unique_ptr<IJsonDataProvider> provider, std::vector<std::string> keys, int priority,
              std::string id, bool isRemote);

    // Reads the source's data version; a failure is logged and leaves the layer in Error. Throws
    // at once unless NotInitialized.
    Engine::Task<void> PrefetchDataVersion();
    // Loads every key one after the other; a failing read leaves the layer in Error (logged), a
    // missing file is simply absent. A server layer's files are parsed as they arrive, so that a
    // broken pack never goes on to replace the settings cache: one that is not readable JSON (see
    // Engine::Data::JsonParser) fails the layer like a failing read.
    Engine::Task<void> Initialize();
    // Loads the files of every mapping again; a mapping whose file is missing or fails is dropped,
    // one that a server layer cannot parse with an Error. Throws at once unless Overriding.
    Engine::Task<void> DownloadOverrides();
    // Maps `key` to `overridedKey`, replacing an earlier mapping of the key. Throws unless
    // Initialized or Overriding.
    void RegisterOverride(const std::string& key, const std::string& overridedKey);

    // The text at the override key when the key is mapped, else at the key.
    std::optional<std::string> GetData(const std::string& key) const;
    // The keys, then every override key in mapping order.
    std::vector<std::string> GetKeys() const;

    int GetDataVersion() const { return _dataVersion.Version; }
    const std::optional<std::string>& GetMinVersion() const { return _dataVersion.MinVersion; }
    const DataVersion& GetDataVersionObject() const { return _dataVersion; }
    EStatus GetStatus() const { return _status; }
    int GetPriority() const { return _priority; }
    const std::string& GetId() const { return _id; }
    bool IsRemote() const { return _isRemote; }

private:
    Engine::Task<void> LoadKeys();
    // Throws Engine::FormatException when this is a server layer and `text` is not readable JSON.
    void CheckReadable(const std::string& key, std::string_view text) const;

    std::unique_ptr<IJsonDataProvider> _dataProvider;
    std::vector<std::string> _keys;
    std::vector<std::pair<std::string, std::string>> _overrides;
    std::map<std::string, std::string> _data;
    EStatus _status = EStatus::NotInitialized;
    DataVersion _dataVersion;
    int _priority;
    std::string _id;
    bool _isRemote;
};

}  // namespace Quorvane::RemoteSettings
