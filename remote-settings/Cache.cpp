/*
 * Keeps the persisted key list in step with the entries. Saving a value rewrites the list, and the
 * list is itself saved as a value; Save skips the rewrite for the list's own key, which ends that
 * recursion.
 */
#include "remote-settings/Cache.h"

namespace Quorvane::RemoteSettings
{

Cache::Cache(std::unique_ptr<ICacheStorage> storage) : _storage(std::move(storage))
{
    _keyList = LoadList();
}

std::set<std::string> Cache::LoadList()
{
    const std::string key(KeysKey);
    bool present = false;
    try
    {
        present = _storage->Has(key);
    }
    catch (const std::exception& error)
    {
        // A storage that fails here counts as having no list, so the cache can still be
        // constructed.
        SettingsLog::Error("Error loading data for key " + key + ": " + error.what());
    }
    if (!present)
    {
        return {};
    }
    const auto keys = Load<std::vector<std::string>>(key);
    return {keys.begin(), keys.end()};
}

void Cache::SaveList()
{
    // Taken before "__keys" joins the list, so the first list after a reset does not name itself.
    const std::vector<std::string> keys(_keyList.begin(), _keyList.end());
    Save(std::string(KeysKey), keys);
}

void Cache::Remove(const std::string& key)
{
    try
    {
        _cachedObjects.erase(key);
        _storage->Remove(key);
        // Reached only if the storage removal succeeded. After a failure the key stays listed, so
        // a later Reset tries it again.
        _keyList.erase(key);
        SaveList();
    }
    catch (const std::exception&)
    {
        SettingsLog::Error("Error removing data for key " + key);
    }
}

void Cache::Reset()
{
    for (const std::string& key : _keyList)
    {
        if (key == ApplicationVersionKey)
        {
            // Its stored bytes and memo stay, so Load still finds the version after the list is
            // cleared.
            continue;
        }
        try
        {
            _storage->Remove(key);
            _cachedObjects.erase(key);
        }
        catch (const std::exception&)
        {
            SettingsLog::Error("Error removing data for key " + key);
        }
    }
    _keyList.clear();
    SaveList();
}

}  // namespace Quorvane::RemoteSettings
