/*
 * Sets up the container that outlives the single scenes, from the platform's instances and two
 * ordered tables. Configure registers the platform's instances and then runs RootSteps, whose last
 * row runs the Integrations table. The helper functions above the tables read the project settings
 * and the authored assets and turn a missing one into an error during installation. Awake
 * publishes the built scope in the engine's services, and OnDestroy withdraws it.
 */
#include "game/scopes/RootScope.h"

#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/app-services/NetworkReachabilityService.h"
#include "framework/app-services/ScreenService.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/MusicService.h"
#include "framework/effects/VFXService.h"
#include "framework/logging/Log.h"
#include "framework/platform/DummyPlatformServices.h"
#include "framework/platform/PlatformInfoService.h"
#include "framework/services/TrustedTimeService.h"
#include "game/audio/AudioMixerRouting.h"
#include "game/audio/SettingsService.h"
#include "game/audio/UIAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/dev-tools/DebugService.h"
#include "game/dev-tools/UIFPSCounter.h"
#include "game/economy/NullBoosterService.h"
#include "game/economy/NullLevelRewardService.h"
#include "game/economy/NullLifeService.h"
#include "game/integrations/NullGameAnalyticsService.h"
#include "game/map/LevelMapService.h"
#include "game/save/GameSaveService.h"
#include "game/save/MigrationService.h"
#include "game/save/SceneSerializationService.h"
#include "game/scenes/AssetPreloaderService.h"
#include "game/scenes/RuntimeResourcesService.h"
#include "game/scenes/ScenePreloadService.h"
#include "game/scenes/SceneService.h"
#include "game/start-up/ApplicationPauseHandler.h"
#include "game/start-up/GamePlatform.h"
#include "game/ui/root/RootLayout.h"
#include "game/ui/root/RootWindowManager.h"

namespace Quorvane::Scopes
{
namespace
{

using Builder = Engine::DI::ContainerBuilder;

// Asks the platform for the settings on each call and throws when there are none, so that its
// callers, the remote settings, the audio and the row that registers the settings, can use the
// pointer without a check of their own.
std::shared_ptr<Settings::RuntimeProjectSettings> ProjectSettings(RootScope& scope)
{
    std::shared_ptr<Settings::RuntimeProjectSettings> settings =
        scope.Platform().ProjectSettings().GetSettings();
    if (settings == nullptr)
    {
        throw Engine::InvalidOperationException("The project settings could not be read");
    }
    return settings;
}

void InstallRemoteSettings(RootScope& scope, Builder& builder)
{
    GamePlatform& platform = scope.Platform();
    const std::shared_ptr<Settings::RuntimeProjectSettings> settings = ProjectSettings(scope);
    // The inner braces group the platform's services by position, so their order has to follow the
    // fields of the setup record. The second part is the environment: project settings without a
    // RemoteSettings entry fall back to Production. The setup is shared because it is handed on to
    // the service's installation and must outlast this function.
    auto setup = std::make_shared<Services::RemoteSettings::RemoteSettingsSetup>(
        Services::RemoteSettings::RemoteSettingsSetup{
            {platform.Registry(), platform.Files(), platform.App(), platform.Prefs(), platform.Http(),
             platform.Random(), platform.TextResources()},
            settings->RemoteSettings.value_or(
                RemoteSettings::EnvironmentSettings{RemoteSettings::EEnvironment::Production, ""})});
    Services::RemoteSettings::RemoteSettingsService::Install(builder, std::move(setup));
}

// Used both by the row that registers the mixer and by InstallAudio, so both start from the same
// authored asset. The asset is dereferenced at once, which relies on RequiredAsset not returning
// null.
std::shared_ptr<Engine::Audio::AudioMixer> Mixer(RootScope& scope)
{
    return RequiredAsset(scope.Mixer, "The root scope's Mixer")->GetMixer();
}

void InstallAudio(RootScope& scope, Builder& builder)
{
    // The mixer and the settings come from temporary shared pointers, which live until the whole
    // statement ends and so stay valid while the routing is made and the service installed.
    Core::Audio::AudioService::Install(
        builder, Services::RouteToMixer(*Mixer(scope), ProjectSettings(scope)->AudioSettings));
}

// Named directly as a table row, like InstallAudio and InstallRemoteSettings, so its parameters
// have to stay those of a step: the scope, then the builder.
void InstallUI(RootScope& scope, Builder& builder)
{
    UI::RootLayout::Install(builder,
                            RequiredAsset(scope.RootLayoutTemplate, "The root scope's RootLayoutTemplate"));
    UI::RootWindowManager::Install(builder);
}

// Subsystems not built yet leave their rows out; each adds its row at its place in the order.
constexpr ScopeStep<RootScope> RootSteps[]{
    {"TargetFrameRate", [](RootScope& scope, Builder&) { scope.Platform().App().SetTargetFrameRate(60); }},
    {"ApplicationFocusHandler",
     [](RootScope&, Builder& builder) { Core::FocusHandler::ApplicationFocusHandler::Install(builder); }},
    {"Log", [](RootScope&, Builder& builder) { Logging::Log::InstallEngineLogger(builder); }},
    {"NetworkReachabilityService",
     [](RootScope&, Builder& builder) { Core::Services::NetworkReachabilityService::Install(builder); }},
    {"GlobalContextService",
     [](RootScope&, Builder& builder) { Services::GlobalContextService::Install(builder); }},
    {"LevelMapService", [](RootScope&, Builder& builder) { Services::LevelMapService::Install(builder); }},
    {"UIFPSCounter",
     [](RootScope& scope, Builder& builder)
     {
         // The template is fetched while the step runs, so an unset field shows up at start-up and
         // not when the counter is first displayed.
         UI::UIFPSCounter::Install(
             builder, UI::FPSCounterTemplate{
                          RequiredAsset(scope.FPSCounterTemplate, "The root scope's FPSCounterTemplate")});
     }},
    {"Mixer", [](RootScope& scope, Builder& builder) { builder.RegisterInstance(Mixer(scope)); }},
    {"RuntimeProjectSettings",
     [](RootScope& scope, Builder& builder) { builder.RegisterInstance(ProjectSettings(scope)); }},
    {"DebugService", [](RootScope&, Builder& builder) { Services::DebugService::Install(builder); }},
    {"ScenePreloadService",
     [](RootScope&, Builder& builder) { Services::ScenePreloadService::Install(builder); }},
    {"LabelLoadingService",
     [](RootScope&, Builder& builder) { Services::LabelLoadingService::Install(builder); }},
    {"SceneService", [](RootScope&, Builder& builder) { Services::SceneService::Install(builder); }},
    {"LifeService", [](RootScope&, Builder& builder) { Services::NullLifeService::Install(builder); },
     StandIn},
    {"TrustedTimeService",
     [](RootScope&, Builder& builder) { Core::Services::TrustedTimeService::Install(builder); }},
    {"ApplicationPauseHandler",
     [](RootScope&, Builder& builder) { Services::ApplicationPauseHandler::Install(builder); }},
    {"GameSaveService", [](RootScope&, Builder& builder) { Services::GameSaveService::Install(builder); }},
    {"SceneSerializationService",
     [](RootScope&, Builder& builder) { Services::SceneSerializationService::Install(builder); }},
    {"RuntimeResourcesService",
     [](RootScope&, Builder& builder) { Services::RuntimeResourcesService::Install(builder); }},
    {"ScreenService", [](RootScope&, Builder& builder) { Core::Services::ScreenService::Install(builder); }},
    {"SettingsService", [](RootScope&, Builder& builder) { Services::SettingsService::Install(builder); }},
    {"BoosterService", [](RootScope&, Builder& builder) { Services::NullBoosterService::Install(builder); },
     StandIn},
    {"AudioService", InstallAudio},
    {"UIAudioService",
     [](RootScope& scope, Builder& builder)
     {
         // The settings are taken out of the asset here, at installation, so the service is given
         // the record and need not know the asset.
         Services::UIAudioService::Install(
             builder,
             RequiredAsset(scope.CommonUIAudioSettingsAsset, "The root scope's CommonUIAudioSettingsAsset")
                 ->Settings);
     }},
    {"VFXService", [](RootScope&, Builder& builder) { Core::VFX::VFXService::Install(builder); }},
    {"MusicService", [](RootScope&, Builder& builder) { Core::Audio::MusicService::Install(builder); }},
    {"LevelRewardService",
     [](RootScope&, Builder& builder) { Services::NullLevelRewardService::Install(builder); }, StandIn},
    {"MigrationService", [](RootScope&, Builder& builder) { Services::MigrationService::Install(builder); }},
    {"InstallUI", InstallUI},
    {"InstallIntegrations",
     [](RootScope& scope, Builder& builder) { RunSteps(scope, RootScope::IntegrationSteps(), builder); }},
};

// Declared after RootSteps, whose last row therefore reaches it through IntegrationSteps(). Its
// rows run after all the other root rows, with the remote settings first.
constexpr ScopeStep<RootScope> Integrations[]{
    {"RemoteSettingsService", InstallRemoteSettings},
    {"AnalyticsService",
     [](RootScope&, Builder& builder) { Analytics::AnalyticsService::Install(builder, {}); }},
    {"GameAnalyticsService",
     [](RootScope&, Builder& builder) { Services::NullGameAnalyticsService::Install(builder); }, StandIn},
    {"PlatformInfoService",
     [](RootScope&, Builder& builder) { Core::Services::Platform::PlatformInfoService::Install(builder); }},
    {"DummyPlatformPlayerInfoProvider", [](RootScope&, Builder& builder)
     { Core::Services::Platform::DummyPlatformPlayerInfoProvider::Install(builder); }},
    {"DummyPlatformEventService", [](RootScope&, Builder& builder)
     { Core::Services::Platform::DummyPlatformEventService::Install(builder); }},
    {"DummyPlatformSocialService", [](RootScope&, Builder& builder)
     { Core::Services::Platform::DummyPlatformSocialService::Install(builder); }},
};

}  // namespace

std::span<const ScopeStep<RootScope>> RootScope::Steps()
{
    return RootSteps;
}

std::span<const ScopeStep<RootScope>> RootScope::IntegrationSteps()
{
    return Integrations;
}

// Looked up in the running engine's services on each call and not stored. The application has to
// put the GamePlatform there before this scope is configured, since Configure and several rows use
// it at once.
GamePlatform& RootScope::Platform() const
{
    return Engine::Runtime::Current().GetServices().Get<GamePlatform>();
}

// The base class goes first, because only after it can IsBuilt tell whether there is a container.
// A scope that was not built is not published, so code that finds the root scope through the
// services can rely on its resolver.
void RootScope::Awake()
{
    SceneScope::Awake();
    if (IsBuilt())
    {
        // The services receive a plain pointer that does not keep the scope alive, which is why
        // OnDestroy has to take it back.
        Engine::Runtime::Current().GetServices().Set<RootScope>(this);
    }
}

void RootScope::OnDestroy()
{
    Engine::EngineServices& services = Engine::Runtime::Current().GetServices();
    // Only the scope's own entry is cleared. If scope A was published and scope B has since taken
    // its place, destroying A leaves B's entry alone; a scope that was never published changes
    // nothing either.
    if (services.TryGet<RootScope>() == this)
    {
        services.Set<RootScope>(nullptr);
    }
    // Comes last, so that the scope can no longer be found through the services while the base
    // class takes it down.
    SceneScope::OnDestroy();
}

void RootScope::Configure(Builder& builder)
{
    // Runs before the table, so the platform's own instances are registered ahead of the services
    // installed by the rows.
    Platform().RegisterInstances(builder);
    // Rows run from first to last and not all of them register something: the first sets the
    // target frame rate on the spot, so this call has effects beyond the builder.
    RunSteps(*this, Steps(), builder);
}

}  // namespace Quorvane::Scopes
