#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/data/DataTypes.h"
#include "remote-settings/RemoteSettings.h"

namespace Quorvane::Services
{
class GlobalContextService;
}

namespace Quorvane::Services::RemoteSettings
{

using SettingsStore = ::Quorvane::RemoteSettings::RemoteSettings;

// What the service makes its settings store with: the platform the store reads through and the
// settings-server environment of the project settings. Everything the services name must outlive
// the remote-data service.
struct RemoteSettingsSetup
{
    ::Quorvane::RemoteSettings::RemoteSettingsServices Services;
    ::Quorvane::RemoteSettings::EnvironmentSettings Environment;
};

// The developer toggle of one running A/B test, kept by the service for the developer tools:
// offered only on a location's map, showing the test's cohort and cycling it when applied.
struct CohortToggle
{
    std::string Name;
    std::function<bool()> IsAvailable;
    std::function<std::string()> GetCurrentValue;
    std::function<std::vector<std::string>()> GetOptions;
    // Switches the test to its next cohort; the chosen option is not needed, because the store
    // always moves a test to the cohort after its current one, as the toggle's cycling does.
    std::function<Engine::Task<void>(std::string option)> Apply;
};

// The game's one way to read balance and configuration data. Owns the settings store, registers
// every record type with it and starts its set-up at Initialize; records are then handed out by
// type, shared and read-only. Awaited reads complete no earlier than the next frame, even when
// the data is ready; TryGetSync is the one immediate read and gives nothing until then.
//
// A root-scope singleton living as long as the application. Main thread only.
class RemoteSettingsService final : public Core::CoreObject
{
public:
    template <class T>
    using Predicate = std::function<bool(const T&)>;
    template <class T>
    using Record = std::shared_ptr<const T>;

    using Dependencies = Engine::DI::Deps<RemoteSettingsSetup, GlobalContextService>;

    // A singleton of the root scope, as itself and its interfaces, made with `setup`.
    static void Install(Engine::DI::ContainerBuilder& builder, std::shared_ptr<RemoteSettingsSetup> setup);

    RemoteSettingsService(std::shared_ptr<RemoteSettingsSetup> setup,
                          std::shared_ptr<GlobalContextService> globalContextService);

    // Creates the store, registers the record types and starts the store's set-up without
    // waiting. When the set-up fails, the error is logged and the service still becomes ready
    // with what could be loaded (at worst the built-in copy, at the very worst no data), so no
    // reader waits for good.
    void Initialize() override;

    // True from the end of the store's set-up on; never reset.
    bool IsInitialized() const { return _isInitialized; }
    // The class-wide flag: true once a service of this program has finished its set-up, for code
    // that no container reaches (the loader scene); never reset while the program runs.
    static bool IsAnyInitialized() { return _isAnyInitialized; }
    // Tests that make services one after another start each from a program without one.
    static void ResetForTests() { _isAnyInitialized = false; }
    // Completes in the first frame after the call that finds the service ready (checked once per
    // frame); ends cancelled when `token` is cancelled or the service disposed first, at once when
    // it already is.
    Engine::Task<void> GetInitialized(Engine::CancellationToken token = {});

    // The first record of T (that `predicate` accepts); null when there is none or the type's
    // file is missing or unreadable. Fails with "Type {0} is not registered" for a type that is
    // no record type.
    template <class T>
    Engine::Task<Record<T>> Get(Engine::CancellationToken token = {})
    {
        return Get<T>(Predicate<T>{}, token);
    }
    template <class T>
    Engine::Task<Record<T>> Get(Predicate<T> predicate, Engine::CancellationToken token = {})
    {
        return Run(
            [this,
             predicate = std::move(predicate)](Engine::CancellationToken bound) -> Engine::Task<Record<T>>
            {
                co_await WaitForInitialized(bound);
                co_return ReadOne<T>(predicate);
            },
            std::move(token));
    }

    // Every record of T (that `predicate` accepts), in file order; empty when the file is missing
    // or unreadable. The records are the store's own until a cohort switch completes.
    template <class T>
    Engine::Task<std::vector<Record<T>>> GetMany(Engine::CancellationToken token = {})
    {
        return GetMany<T>(Predicate<T>{}, token);
    }
    template <class T>
    Engine::Task<std::vector<Record<T>>> GetMany(Predicate<T> predicate, Engine::CancellationToken token = {})
    {
        return Run(
            [this, predicate = std::move(predicate)](
                Engine::CancellationToken bound) -> Engine::Task<std::vector<Record<T>>>
            {
                co_await WaitForInitialized(bound);
                if (!_remoteSettings)
                {
                    co_return std::vector<Record<T>>{};
                }
                co_return _remoteSettings->GetMany<T>(predicate);
            },
            std::move(token));
    }

    // At once: null while not ready, else the first record of T. Cheap enough for per-frame use.
    template <class T>
    Record<T> TryGetSync()
    {
        return _isInitialized ? ReadOne<T>(Predicate<T>{}) : nullptr;
    }

    // The store's running tests with this player's cohorts: the live list, not a copy.
    const std::vector<::Quorvane::RemoteSettings::RunningTest>& GetRunningTests() const;
    // Moves `test` to its next cohort and loads its override files, then notifies OnReload once.
    // A failure reaches the caller and notifies nothing.
    Engine::Task<void> SwitchTestCohort(::Quorvane::RemoteSettings::ABTest test);
    // The data version of the layer in use; -1 without one.
    int GetDataVersion() const { return _remoteSettings ? _remoteSettings->GetDataVersion() : -1; }
    // One notification per completed cohort switch.
    Engine::Observable<Engine::Unit> OnReload() const { return _onReload.AsObservable(); }

    // One toggle per running test, in the order of the running tests, added when the service
    // becomes ready; read by the developer tools.
    const std::vector<CohortToggle>& GetCohortToggles() const { return _cohortToggles; }

private:
    // Run by the service's own coroutines, which hold it.
    Engine::Task<void> WaitForInitialized(Engine::CancellationToken token);
    Engine::Task<void> SetUp();
    Engine::Task<void> SwitchAndNotify(::Quorvane::RemoteSettings::ABTest test);

    template <class T>
    Record<T> ReadOne(const Predicate<T>& predicate)
    {
        return _remoteSettings ? _remoteSettings->Get<T>(predicate) : nullptr;
    }

    template <class... Ts>
    void RegisterRecordTypes(SettingsStore& store, DataObjects::TypeList<Ts...>)
    {
        (store.RegisterType<std::vector<Ts>>(), ...);
    }

    std::unique_ptr<SettingsStore> MakeStore(
        const ::Quorvane::RemoteSettings::EnvironmentSettings& environment);
    void AddCohortToggles();

    static inline bool _isAnyInitialized = false;
    bool _isInitialized = false;
    std::unique_ptr<SettingsStore> _remoteSettings;
    Engine::Subject<Engine::Unit> _onReload;
    std::shared_ptr<RemoteSettingsSetup> _setup;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::vector<CohortToggle> _cohortToggles;
};

}  // namespace Quorvane::Services::RemoteSettings
