#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/data/JsonSerializer.h"
#include "engine/tasks/Task.h"
#include "remote-settings/Cache.h"
#include "remote-settings/DataLayerGroup.h"
#include "remote-settings/EnvironmentSettings.h"
#include "remote-settings/JsonDataProvider.h"
#include "remote-settings/SettingsLog.h"
#include "remote-settings/SettingsRecords.h"

namespace Engine
{
class Application;
class FileSystem;
class HttpClient;
class IRandom;
class Preferences;
}  // namespace Engine

namespace Quorvane::RemoteSettings
{

// What the settings store works with; everything must outlive the store. `Registry` must hold the
// record types the owner registers and the store's own (RegisterRemoteSettingsTypes).
struct RemoteSettingsServices
{
    const Engine::Data::TypeRegistry& Registry;
    const Engine::FileSystem& Files;
    const Engine::Application& App;
    Engine::Preferences& Prefs;
    Engine::HttpClient& Http;
    Engine::IRandom& Random;
    const ITextResources& BuiltInResources;
};

// A running A/B test and the cohort this player is in.
struct RunningTest
{
    ABTest Test;
    ABTestCohort Cohort;
};

// The layered settings store: one JSON file per registered record type, taken from the one usable
// source among the built-in copy, the settings cache and the settings server's pack, with the
// override files of this player's A/B-test cohorts applied. Records are parsed once, shared and
// never changed by readers; a value stays until a cohort switch completes.
//
// The owner registers its record types, then awaits Initialize once; reads are allowed from the
// end of the layer choice on. The store's awaitables use it until they complete, so it must
// outlive them. Main thread only.
class RemoteSettings
{
public:
    enum class EState
    {
        NotInitialized = 0,
        Initializing = 1,
        Overriding = 2,
        Initialized = 3,
    };

    static constexpr std::string_view LogTag = SettingsLog::Tag;

    // Makes the cache and resets it when the application's version changed since it was written.
    RemoteSettings(EnvironmentSettings settings, RemoteSettingsServices services);
    RemoteSettings(const RemoteSettings&) = delete;
    RemoteSettings& operator=(const RemoteSettings&) = delete;

    // T is a registered record type (read from a file holding one object) or a vector of one (a
    // file holding an array). Only before Initialize; a type registered twice counts once.
    template <class T>
    void RegisterType()
    {
        RegisterType(std::type_index(typeid(T)), TypeFullName<T>(), &ParseAs<T>);
    }

    Engine::Task<void> Initialize();

    // The record of T, or with an array of T registered its first element (accepted by the
    // predicate when one is given); null when there is none.
    template <class T>
    std::shared_ptr<const T> Get(const std::function<bool(const T&)>& predicate = {})
    {
        if (IsRegistered(typeid(T)))
        {
            std::shared_ptr<const T> value = Read<T>();
            return value && (!predicate || predicate(*value)) ? value : nullptr;
        }
        if (IsRegistered(typeid(std::vector<T>)))
        {
            const std::shared_ptr<const std::vector<T>> list = Read<std::vector<T>>();
            for (std::size_t i = 0; list && i < list->size(); ++i)
            {
                if (!predicate || predicate((*list)[i]))
                {
                    return std::shared_ptr<const T>(list, &(*list)[i]);
                }
            }
            return nullptr;
        }
        throw Engine::InvalidOperationException("Type " + TypeFullName<T>() + " is not registered");
    }

    // Every element of the array of T (accepted by the predicate), in file order.
    template <class T>
    std::vector<std::shared_ptr<const T>> GetMany(const std::function<bool(const T&)>& predicate = {})
    {
        if (!IsRegistered(typeid(std::vector<T>)))
        {
            throw Engine::InvalidOperationException("Type " + TypeFullName<T>() + "[] is not registered");
        }
        const std::shared_ptr<const std::vector<T>> list = Read<std::vector<T>>();
        std::vector<std::shared_ptr<const T>> result;
        for (std::size_t i = 0; list && i < list->size(); ++i)
        {
            if (!predicate || predicate((*list)[i]))
            {
                result.emplace_back(list, &(*list)[i]);
            }
        }
        return result;
    }

    template <class T>
    std::string GetKeyForType() const
    {
        return GetKeyForType(TypeFullName<T>());
    }
    // The short name (after the last "."), without "[]", plus ".json".
    static std::string GetKeyForType(std::string_view typeName);
    // The short name without "[]", "_", the postfix, ".json".
    static std::string GetKeyForTypeWithPostfix(std::string_view typeName, std::string_view postfix);

    // The version of the layer in use; -1 when there is none.
    int GetDataVersion() const { return _dataLayerGroup ? _dataLayerGroup->GetDataVersion() : -1; }
    EState GetState() const { return _currentState; }

    // Only in Overriding or Initialized.
    void RegisterOverride(std::string_view typeName, std::string_view postfix);
    // Only in Overriding.
    Engine::Task<void> DownloadOverrides();

    const std::vector<RunningTest>& GetRunningTests() const { return _runningTests; }
    // Moves a running test to its next cohort; only in Initialized. When the saved cohort is not
    // in the test, logs "Cohort … not found in test …", leaves the store as it was and fails with
    // the same message, so the caller reloads nothing.
    Engine::Task<void> SwitchCohort(ABTest test);

private:
    template <class T>
    struct IsVector : std::false_type
    {
    };
    template <class E>
    struct IsVector<std::vector<E>> : std::true_type
    {
    };

    using Parser = std::shared_ptr<const void> (*)(const Engine::Data::JsonSerializer&, std::string_view,
                                                   std::string& error);

    struct RegisteredType
    {
        std::type_index Type;
        std::string FullName;
        std::string Key;
        Parser Parse;
    };

    template <class T>
    static std::shared_ptr<const void> ParseAs(const Engine::Data::JsonSerializer& json,
                                               std::string_view text, std::string& error)
    {
        Engine::Data::SettingsReadResult<T> result = json.ReadSettings<T>(text);
        error = std::move(result.Error);
        return result.Value;
    }

    template <class T>
    std::string TypeFullName() const
    {
        if constexpr (IsVector<T>::value)
        {
            return TypeFullName<typename T::value_type>() + "[]";
        }
        else
        {
            const Engine::Data::TypeInfo* info = _services.Registry.Find<T>();
            return info ? info->FullName() : std::string(typeid(T).name());
        }
    }

    template <class X>
    std::shared_ptr<const X> Read()
    {
        return std::static_pointer_cast<const X>(ReadErased(typeid(X)));
    }

    void RegisterType(std::type_index type, std::string fullName, Parser parse);
    bool IsRegistered(std::type_index type) const;
    std::shared_ptr<const void> ReadErased(std::type_index type);
    void CheckApplicationVersion();
    std::vector<std::unique_ptr<DataLayer>> MakeLayers(const std::vector<std::string>& keys);
    Engine::Task<void> RunABTests();
    bool CanRun(const ABTest& test) const;
    const ABTestCohort& DrawCohort(const std::vector<ABTestCohort>& cohorts);
    void SetSavedCohort(const ABTest& test, const ABTestCohort& cohort);

    RemoteSettingsServices _services;
    EState _currentState = EState::NotInitialized;
    std::vector<RegisteredType> _registeredTypes;
    Cache _cacheStore;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> _internalObjectCache;
    std::unique_ptr<DataLayerGroup> _dataLayerGroup;
    EnvironmentSettings _settings;
    std::vector<RunningTest> _runningTests;
    Engine::Data::JsonSerializer _jsonSerializer;
};

}  // namespace Quorvane::RemoteSettings
