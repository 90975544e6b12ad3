/*
 * Brings up the settings store and serves as the way to it. Initialize makes the store and starts
 * SetUp without waiting; SetUp tries a second store if the first is unusable, then sets the ready
 * flag on which GetInitialized and the awaited reads wait. After two failures the flag is true
 * while the store pointer is null, so code that runs once the service is ready must check the
 * pointer. A cohort switch goes through the store first and notifies OnReload afterwards.
 */
#include "game/data/RemoteSettingsService.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "framework/logging/Log.h"
#include "game/common/GlobalContextService.h"

namespace Quorvane::Services::RemoteSettings
{

using Logging::Log;
using Quorvane::RemoteSettings::ABTest;
using Quorvane::RemoteSettings::EnvironmentSettings;
using Quorvane::RemoteSettings::RunningTest;

void RemoteSettingsService::Install(Engine::DI::ContainerBuilder& builder,
                                    std::shared_ptr<RemoteSettingsSetup> setup)
{
    builder.Register<RemoteSettingsService>().AsSelf().WithParameter(std::move(setup));
}

RemoteSettingsService::RemoteSettingsService(std::shared_ptr<RemoteSettingsSetup> setup,
                                             std::shared_ptr<GlobalContextService> globalContextService)
    : _setup(std::move(setup))
    , _globalContextService(std::move(globalContextService))
{
}

void RemoteSettingsService::Initialize()
{
    CoreObject::Initialize();
    // The store must exist before SetUp starts, because SetUp dereferences it without a check.
    _remoteSettings = MakeStore(_setup->Environment);
    // The store's set-up takes no token: it ends with its own requests.
    Run([this](Engine::CancellationToken) { return SetUp(); }).Forget();
}

// Used for the first store and for its replacement, so both know the same record types.
std::unique_ptr<SettingsStore> RemoteSettingsService::MakeStore(const EnvironmentSettings& environment)
{
    auto store = std::make_unique<SettingsStore>(environment, _setup->Services);
    // Registration must come before the store's set-up, which refuses it afterwards.
    RegisterRecordTypes(*store, DataObjects::RecordTypes{});
    return store;
}

Engine::Task<void> RemoteSettingsService::GetInitialized(Engine::CancellationToken token)
{
    return Run([this](Engine::CancellationToken bound) { return WaitForInitialized(bound); },
               std::move(token));
}

Engine::Task<void> RemoteSettingsService::WaitForInitialized(Engine::CancellationToken token)
{
    co_await Engine::WaitUntil([this] { return _isInitialized; }, token);
}

Engine::Task<void> RemoteSettingsService::SetUp()
{
    bool failed = false;
    try
    {
        co_await _remoteSettings->Initialize();
    }
    catch (const Engine::OperationCanceledException&)
    {
        // The application is shutting down; nobody is left to read.
        throw;
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("RemoteSettings set-up failed: ") + error.what());
        failed = true;
    }
    // A store that failed after choosing its layer still reads that layer (without the failed
    // cohort overrides). One that failed before is replaced by a store without the settings
    // server, which reads the device cache or the built-in copy shipped with the game.
    if (failed && _remoteSettings->GetState() != SettingsStore::EState::Overriding)
    {
        // A copy, so that the shared set-up keeps its server address.
        EnvironmentSettings offline = _setup->Environment;
        offline.DataServerURL.clear();
        // The assignment destroys the failed store, and with it everything still referring to its
        // contents.
        _remoteSettings = MakeStore(offline);
        try
        {
            co_await _remoteSettings->Initialize();
        }
        catch (const Engine::OperationCanceledException&)
        {
            throw;
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("RemoteSettings set-up without the server failed: ") + error.what());
            // The same rule as for the first store: one that reached Overriding is kept despite
            // its error.
            failed = _remoteSettings->GetState() != SettingsStore::EState::Overriding;
        }
        if (failed)
        {
            // Without a store, reads give null or an empty list and the data version is -1, but
            // the service still becomes ready.
            _remoteSettings.reset();
        }
    }
    // Set only after the fallback has ended, so no waiting reader meets a store that is about to
    // be replaced. Nothing is awaited from here on, so the toggles are in place before waiting
    // code on the main thread continues.
    _isInitialized = true;
    _isAnyInitialized = true;
    Log::Info("RemoteSettingsService initialized with version: " + std::to_string(GetDataVersion()));
    AddCohortToggles();
}

const std::vector<RunningTest>& RemoteSettingsService::GetRunningTests() const
{
    // The method returns a reference, so the empty list must outlive the call.
    static const std::vector<RunningTest> none;
    return _remoteSettings ? _remoteSettings->GetRunningTests() : none;
}

Engine::Task<void> RemoteSettingsService::SwitchTestCohort(ABTest test)
{
    // The test is kept in the lambda and then passed by value, so the coroutine owns its copy
    // across the await.
    return Run([this, test = std::move(test)](Engine::CancellationToken) { return SwitchAndNotify(test); });
}

Engine::Task<void> RemoteSettingsService::SwitchAndNotify(ABTest test)
{
    if (!_remoteSettings)
    {
        throw Engine::InvalidOperationException("RemoteSettings is not initialized");
    }
    co_await _remoteSettings->SwitchCohort(std::move(test));
    _onReload.OnNext(Engine::Unit{});
}

// Appends without clearing, so it must run once per service; a second call would double every
// toggle.
void RemoteSettingsService::AddCohortToggles()
{
    // The service owns the toggles, so a strong pointer inside them would form a cycle and keep
    // the service alive for good.
    const std::weak_ptr<RemoteSettingsService> weak = SharedSelf<RemoteSettingsService>();
    for (const RunningTest& running : GetRunningTests())
    {
        const std::string name = running.Test.Name;
        CohortToggle toggle;
        toggle.Name = name;
        toggle.IsAvailable = [weak]
        {
            const auto self = weak.lock();
            return self && self->_globalContextService->GetCurrentLocation().Is<LocationKinds::Map>();
        };
        toggle.GetCurrentValue = [weak, name]
        {
            const auto self = weak.lock();
            if (!self)
            {
                return std::string();
            }
            // Searched anew on each call, because a switch changes the cohort; a test no longer
            // running gives an empty text.
            const auto& tests = self->GetRunningTests();
            const auto found = std::find_if(tests.begin(), tests.end(),
                                            [&](const RunningTest& test) { return test.Test.Name == name; });
            return found == tests.end() ? std::string() : found->Cohort.Id;
        };
        toggle.GetOptions = [weak, name]
        {
            std::vector<std::string> options;
            const auto self = weak.lock();
            // One branch is a reference and the other a temporary, so the loop runs over a copy of
            // the list that lives until the loop ends.
            for (const RunningTest& test : self ? self->GetRunningTests() : std::vector<RunningTest>{})
            {
                if (test.Test.Name == name && test.Test.Cohorts)
                {
                    for (const auto& cohort : *test.Test.Cohorts)
                    {
                        options.push_back(cohort.Id);
                    }
                    break;
                }
            }
            return options;
        };
        toggle.Apply = [weak, test = running.Test](std::string) -> Engine::Task<void>
        {
            const auto self = weak.lock();
            if (!self)
            {
                // This lambda is not a coroutine, so the exception leaves the call itself and not
                // a returned task.
                throw Engine::InvalidOperationException("RemoteSettingsService is gone");
            }
            return self->SwitchTestCohort(test);
        };
        _cohortToggles.push_back(std::move(toggle));
    }
}

}  // namespace Quorvane::Services::RemoteSettings
