/*
 * Turns registered record types into file keys, builds the layers those files come from, assigns
 * the player to A/B test cohorts and hands out parsed records. Control runs from registration to
 * Initialize, which sets up the layer group, reads the tests through it and then registers and
 * downloads the override files of the chosen cohorts. The state field gates these steps:
 * registration closes when initialization begins, and reads and overrides open once the layers are
 * ready. Parsed values are held per type in one map, which SwitchCohort empties after new
 * overrides have arrived. Cohort choices are kept in preferences, so they outlast the process.
 */
#include "remote-settings/RemoteSettings.h"

#include <algorithm>
#include <exception>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "remote-settings/CacheStorage.h"
#include "remote-settings/LocalDataProviders.h"
#include "remote-settings/RemoteDataProviders.h"
#include "remote-settings/SafeNames.h"

namespace Quorvane::RemoteSettings
{
namespace
{

constexpr std::string_view TestPreferencePrefix = "_ab_test_";

// Removes every "[]" first and then everything up to the last dot, so "Game.LevelSettings[]"
// becomes "LevelSettings". A record type and a vector of it therefore share one file name.
std::string ShortName(std::string_view typeName)
{
    std::string name(typeName);
    for (std::size_t at = name.find("[]"); at != std::string::npos; at = name.find("[]"))
    {
        name.erase(at, 2);
    }
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

std::string PreferenceOf(const ABTest& test)
{
    return std::string(TestPreferencePrefix) + test.Name;
}

}  // namespace

// The cache store is declared before the settings member, so the environment is read from the
// parameter before it is moved from. The version check runs here so that a cache left by another
// application version is reset before Initialize builds layers on it.
RemoteSettings::RemoteSettings(EnvironmentSettings settings, RemoteSettingsServices services)
    : _services(services)
    , _cacheStore(std::make_unique<CacheStorage>(services.App, services.Files, services.Prefs,
                                                 ToString(settings.Environment)))
    , _settings(std::move(settings))
    , _jsonSerializer(services.Registry)
{
    CheckApplicationVersion();
}

void RemoteSettings::CheckApplicationVersion()
{
    try
    {
        const std::string key(Cache::ApplicationVersionKey);
        const std::string& version = _services.App.GetVersion();
        // An empty optional is unequal to any version, so a cache with no stored version is reset
        // as well.
        if (_cacheStore.Load<std::optional<std::string>>(key) != version)
        {
            SettingsLog::Trace("Application version was changed, resetting cache");
            SettingsLog::Trace("Try Reset Cache");
            _cacheStore.Reset();
            SettingsLog::Trace("Store app version");
            // Saved after the reset: if the reset throws, the new version is not recorded and the
            // next start tries again.
            _cacheStore.Save(key, std::optional<std::string>(version));
        }
    }
    catch (...)
    {
        // Swallowing the error after logging it lets construction finish even when the cache
        // cannot be checked.
        SettingsLog::Error(SettingsLog::DescribeCurrent());
    }
}

void RemoteSettings::RegisterType(std::type_index type, std::string fullName, Parser parse)
{
    if (_currentState != EState::NotInitialized)
    {
        throw Engine::InvalidOperationException("Cannot register type after initialization");
    }
    if (IsRegistered(type))
    {
        return;
    }
    SettingsLog::Trace("Registered type " + fullName);
    std::string key = GetKeyForType(fullName);
    _registeredTypes.push_back({type, std::move(fullName), std::move(key), parse});
}

bool RemoteSettings::IsRegistered(std::type_index type) const
{
    return std::any_of(_registeredTypes.begin(), _registeredTypes.end(),
                       [&](const RegisteredType& entry) { return entry.Type == type; });
}

std::string RemoteSettings::GetKeyForType(std::string_view typeName)
{
    return ShortName(typeName) + ".json";
}

// For "Game.LevelSettings" and the postfix "Speed_B" the result is "LevelSettings_Speed_B.json".
std::string RemoteSettings::GetKeyForTypeWithPostfix(std::string_view typeName, std::string_view postfix)
{
    return ShortName(typeName) + "_" + std::string(postfix) + ".json";
}

std::vector<std::unique_ptr<DataLayer>> RemoteSettings::MakeLayers(const std::vector<std::string>& keys)
{
    const char* environment = ToString(_settings.Environment);
    std::vector<std::unique_ptr<DataLayer>> layers;
    layers.push_back(std::make_unique<DataLayer>(
        std::make_unique<ResourcesDataProvider>(_services.BuiltInResources, environment), keys, 0, "builtin",
        false));
    layers.push_back(std::make_unique<DataLayer>(std::make_unique<LocalCacheDataProvider>(_cacheStore), keys,
                                                 1, "cache", false));
    // With no server address only the built-in and cache layers exist, and nothing is requested
    // from a pack.
    if (!_settings.DataServerURL.empty())
    {
        layers.push_back(
            std::make_unique<DataLayer>(std::make_unique<RemoteServerPackDataProvider>(
                                            _services.Http, _services.Files, _settings.GetRemoteUrl()),
                                        keys, 2, "remote", true));
    }
    return layers;
}

Engine::Task<void> RemoteSettings::Initialize()
{
    if (_currentState != EState::NotInitialized)
    {
        throw Engine::InvalidOperationException("RemoteSettings is already initialized");
    }
    SettingsLog::Trace(std::string("Initializing RemoteSettings with environment: ") +
                       ToString(_settings.Environment) + "/" + _settings.GetRemoteUrl());
    // Must come before the state change, since registration is refused afterwards, and RunABTests
    // needs this type to read the tests.
    RegisterType<std::vector<ABTest>>();
    // Set before the first await, so a second Initialize call made while this one is suspended is
    // refused.
    _currentState = EState::Initializing;

    std::vector<std::string> keys;
    for (const RegisteredType& type : _registeredTypes)
    {
        // Different types can share a key, such as a record and a vector of it, and the layers
        // should get each file name once.
        if (std::find(keys.begin(), keys.end(), type.Key) == keys.end())
        {
            keys.push_back(type.Key);
        }
    }
    _dataLayerGroup =
        std::make_unique<DataLayerGroup>(MakeLayers(keys), _cacheStore, _services.App.GetVersion());
    co_await _dataLayerGroup->Initialize();

    SettingsLog::Trace("RemoteSettings initialized, download overrides");
    // RunABTests reads the tests and registers overrides, and both are refused while the state is
    // still Initializing.
    _currentState = EState::Overriding;
    co_await RunABTests();
    SettingsLog::Trace("Overrides downloaded");
    // Needed when no test runs, because then DownloadOverrides is not called and the state would
    // stay at Overriding.
    _currentState = EState::Initialized;
}

// Returns the memoized value for a type, or parses its text on the first read. Read casts the
// untyped pointer back to the type used as the key, so the parser and the key must belong to the
// same type. Get and GetMany check registration beforehand, which is why the search here is
// expected to find an entry.
std::shared_ptr<const void> RemoteSettings::ReadErased(std::type_index type)
{
    if (_currentState != EState::Overriding && _currentState != EState::Initialized)
    {
        throw Engine::InvalidOperationException("RemoteSettings is not initialized");
    }
    if (const auto memo = _internalObjectCache.find(type); memo != _internalObjectCache.end())
    {
        return memo->second;
    }
    const auto entry =
        std::find_if(_registeredTypes.begin(), _registeredTypes.end(),
                     [&](const RegisteredType& registered) { return registered.Type == type; });
    // The slot is created before the text is looked up, so missing or unparsable data is
    // remembered as null and later reads neither parse nor log it again.
    std::shared_ptr<const void>& slot = _internalObjectCache[type];
    const std::optional<std::string> text =
        _dataLayerGroup ? _dataLayerGroup->GetData(entry->Key) : std::nullopt;
    if (!text)
    {
        return slot;
    }
    std::string error;
    slot = entry->Parse(_jsonSerializer, *text, error);
    if (!slot)
    {
        SettingsLog::Error("Error parsing data for key " + entry->Key + "\n" + error);
    }
    return slot;
}

void RemoteSettings::RegisterOverride(std::string_view typeName, std::string_view postfix)
{
    if (_currentState != EState::Overriding && _currentState != EState::Initialized)
    {
        throw Engine::InvalidOperationException("You can't add override, while settings is not initialized");
    }
    _dataLayerGroup->RegisterOverride(GetKeyForType(typeName), GetKeyForTypeWithPostfix(typeName, postfix));
    // Moves a store that was already Initialized back to Overriding, which DownloadOverrides
    // requires. This is how a second test can add its files after the first test's download has
    // finished.
    _currentState = EState::Overriding;
}

Engine::Task<void> RemoteSettings::DownloadOverrides()
{
    if (_currentState != EState::Overriding)
    {
        throw Engine::InvalidOperationException("Not in overriding state");
    }
    co_await _dataLayerGroup->DownloadOverrides();
    _currentState = EState::Initialized;
}

bool RemoteSettings::CanRun(const ABTest& test) const
{
    // The test's names become file names of override files: only plain names may pass.
    if (!test.Cohorts || !test.OverridenTypes)
    {
        SettingsLog::Error("A/B test " + test.Name + " has no Cohorts or OverridenTypes and is skipped");
        return false;
    }
    // Skipped without a log entry. DrawCohort needs at least one cohort, and at least one type is
    // needed so that RegisterOverride puts the state back to Overriding before the download.
    if (test.Cohorts->empty() || test.OverridenTypes->empty())
    {
        return false;
    }
    bool plain = IsPlainName(test.Name);
    // Summed in a wider type so that the range check below sees the true total instead of an
    // overflowed int.
    long long total = 0;
    bool negative = false;
    for (const ABTestCohort& cohort : *test.Cohorts)
    {
        plain = plain && IsPlainName(cohort.Id);
        total += cohort.Percent;
        negative = negative || cohort.Percent < 0;
    }
    for (const std::string& type : *test.OverridenTypes)
    {
        // The key alone drops everything before the last dot, so the type must also equal its own
        // short name: "LevelSettings" passes, while "Game.LevelSettings" and "LevelSettings[]" do
        // not.
        plain = plain && IsPlainName(GetKeyForType(type)) && ShortName(type) == type;
    }
    if (!plain)
    {
        SettingsLog::Error("A/B test " + test.Name +
                           " has a name, cohort id or type that is not a plain name and is skipped");
        return false;
    }
    // This bound lets DrawCohort add the same weights in a plain int.
    if (negative || total <= 0 || total > INT32_MAX)
    {
        SettingsLog::Error("A/B test " + test.Name + " has no positive weights and is skipped");
        return false;
    }
    return true;
}

// Picks a cohort by weight, walking the running sum until it exceeds the roll. With weights 50, 30
// and 20, a roll of 49 gives the first cohort, 50 the second and 80 the third. The result refers
// into the given vector, which must outlive it. CanRun has to accept the test first, as it ensures
// a non-empty list and a positive total.
const ABTestCohort& RemoteSettings::DrawCohort(const std::vector<ABTestCohort>& cohorts)
{
    int total = 0;
    for (const ABTestCohort& cohort : cohorts)
    {
        total += cohort.Percent;
    }
    const int roll = _services.Random.Range(0, total);
    int sum = 0;
    for (const ABTestCohort& cohort : cohorts)
    {
        sum += cohort.Percent;
        if (sum > roll)
        {
            return cohort;
        }
    }
    // Reached only if the roll is not below the total.
    return cohorts.back();
}

void RemoteSettings::SetSavedCohort(const ABTest& test, const ABTestCohort& cohort)
{
    _services.Prefs.SetString(PreferenceOf(test), cohort.Id);
    // The cohort must survive the run: the player stays in it on every later start.
    _services.Prefs.Save();
}

Engine::Task<void> RemoteSettings::RunABTests()
{
    // Each pointer shares ownership of the whole parsed list, so the tests and the cohort pointers
    // into them stay valid across the awaits below.
    for (const std::shared_ptr<const ABTest>& test : GetMany<ABTest>())
    {
        if (!CanRun(*test))
        {
            continue;
        }
        // Drawn even when a cohort is saved, so there is a choice if the saved id is no longer
        // among the test's cohorts.
        const ABTestCohort* cohort = &DrawCohort(*test->Cohorts);
        const std::string preference = PreferenceOf(*test);
        if (_services.Prefs.HasKey(preference))
        {
            const std::string saved = _services.Prefs.GetString(preference);
            const auto found =
                std::find_if(test->Cohorts->begin(), test->Cohorts->end(),
                             [&](const ABTestCohort& candidate) { return candidate.Id == saved; });
            if (found != test->Cohorts->end())
            {
                SettingsLog::Trace("Found saved cohort for test " + test->Name + " - " + found->Id);
                cohort = &*found;
            }
        }
        else
        {
            SettingsLog::Trace("No saved cohort for test " + test->Name + ", using random - " + cohort->Id);
            SetSavedCohort(*test, *cohort);
        }
        for (const std::string& type : *test->OverridenTypes)
        {
            // The postfix joins test and cohort, so test "Speed" with cohort "B" looks for files
            // ending in "_Speed_B.json".
            RegisterOverride(type, test->Name + "_" + cohort->Id);
        }
        co_await DownloadOverrides();
        _runningTests.push_back({*test, *cohort});
    }
}

// Moves the player from the saved cohort to the one after it in list order, then fetches that
// cohort's override files. The test is taken by value, so the coroutine keeps its own copy while
// suspended.
Engine::Task<void> RemoteSettings::SwitchCohort(ABTest test)
{
    if (_currentState != EState::Initialized)
    {
        throw Engine::InvalidOperationException("RemoteSettings is not initialized");
    }
    SettingsLog::Trace("RemoteSettings overriding..");
    // Set before the await so that another switch is refused meanwhile, and so that
    // DownloadOverrides is allowed even when the test lists no types.
    _currentState = EState::Overriding;
    const std::vector<ABTestCohort> cohorts = test.Cohorts.value_or(std::vector<ABTestCohort>{});
    const std::string saved = _services.Prefs.GetString(PreferenceOf(test));
    const auto found = std::find_if(cohorts.begin(), cohorts.end(),
                                    [&](const ABTestCohort& cohort) { return cohort.Id == saved; });
    if (found == cohorts.end())
    {
        const std::string message = "Cohort " + saved + " not found in test " + test.Name;
        SettingsLog::Error(message);
        _currentState = EState::Initialized;
        throw Engine::InvalidOperationException(message);
    }
    // The remainder wraps the last cohort round to the first: with three cohorts, index 2 gives 3
    // % 3 = 0. A lone cohort follows itself.
    const ABTestCohort next = cohorts[static_cast<std::size_t>(found - cohorts.begin() + 1) % cohorts.size()];
    SetSavedCohort(test, next);
    for (const std::string& type : test.OverridenTypes.value_or(std::vector<std::string>{}))
    {
        RegisterOverride(type, test.Name + "_" + next.Id);
    }
    co_await DownloadOverrides();
    for (RunningTest& running : _runningTests)
    {
        if (running.Test.Name == test.Name)
        {
            running.Cohort = next;
        }
    }
    // Cleared after the download so that values memoized while it ran are dropped too. Records
    // already handed out stay alive through their shared pointers, but callers must read again to
    // see the new cohort's data.
    _internalObjectCache.clear();
    _currentState = EState::Initialized;
    SettingsLog::Trace("Overrides downloaded");
}

}  // namespace Quorvane::RemoteSettings
