#pragma once

#include <any>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "remote-settings/CacheStorage.h"
#include "remote-settings/SettingsLog.h"

namespace Quorvane::RemoteSettings
{

// The settings cache: a small typed key-value store over an ICacheStorage. Each value is kept as
// the UTF-8 bytes of its plain JSON text, so a text is stored as a JSON string ("abc" becomes the
// five characters "abc" with quotes) and none as null. The cache keeps the list of its keys in the
// entry "__keys" and a memo of every value read or written.
//
// Values are built-in JSON values: texts, optional texts, lists of texts. Failures are logged with
// the tag "RemoteSettings" and never raised; a failed read gives the default value. Main thread only.
class Cache
{
public:
    static constexpr std::string_view KeysKey = "__keys";
    static constexpr std::string_view ApplicationVersionKey = "__applicationVersion";

    // Takes the storage and loads the key list from it.
    explicit Cache(std::unique_ptr<ICacheStorage> storage);
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // The memoised value, else the stored one; the default of T when neither exists or the entry
    // is unreadable (logged "Error loading data for key ...").
    template <class T>
    T Load(const std::string& key)
    {
        if (const auto cached = _cachedObjects.find(key); cached != _cachedObjects.end())
        {
            if (const T* value = std::any_cast<T>(&cached->second))
            {
                return *value;
            }
        }
        try
        {
            if (!_storage->Has(key))
            {
                return T{};
            }
            const Engine::Bytes bytes = _storage->Get(key);
            T value = Parse<T>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            _cachedObjects[key] = value;
            return value;
        }
        catch (const std::exception& error)
        {
            SettingsLog::Error("Error loading data for key " + key + ": " + error.what());
            return T{};
        }
    }

    // Stores the value and, for any key but "__keys", rewrites the key list. A failure is logged
    // ("Error saving data for key ...") and nothing is undone.
    template <class T>
    void Save(const std::string& key, const T& value)
    {
        try
        {
            _keyList.insert(key);
            _cachedObjects[key] = value;
            const std::string text = _json.WritePlain(value);
            _storage->Set(key, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            if (key != KeysKey)
            {
                SaveList();
            }
        }
        catch (const std::exception&)
        {
            SettingsLog::Error("Error saving data for key " + key);
        }
    }

    // Whether the key list names the key; the storage is not asked.
    bool Has(const std::string& key) const { return _keyList.contains(key); }
    void Remove(const std::string& key);
    // Removes every entry but "__applicationVersion" and writes an empty key list.
    void Reset();

private:
    template <class T>
    T Parse(std::string_view text) const
    {
        const Engine::Data::JsonParseResult<Engine::Data::Json> parsed =
            Engine::Data::JsonParser::Parse<Engine::Data::Json>(text);
        if (!parsed.Ok())
        {
            throw Engine::FormatException(parsed.Error);
        }
        if (parsed.Value.is_null())
        {
            return T{};
        }
        Engine::Data::SettingsReadResult<T> result = _json.ReadSettings<T>(text);
        if (!result.Ok())
        {
            throw Engine::FormatException(result.Error);
        }
        return std::move(*result.Value);
    }

    std::set<std::string> LoadList();
    void SaveList();

    std::unique_ptr<ICacheStorage> _storage;
    std::map<std::string, std::any> _cachedObjects;
    std::set<std::string> _keyList;
    // Cache values are built-in JSON values, which need no registered types; a built-in "$type"
    // names the game's module, as in every settings text.
    Engine::Data::TypeRegistry _noTypes{"Quorvane"};
    Engine::Data::JsonSerializer _json{_noTypes};
};

}  // namespace Quorvane::RemoteSettings
