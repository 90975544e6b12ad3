#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "remote-settings/EnvironmentSettings.h"

namespace Engine
{
class Application;
namespace Assets
{
class IContentStorage;
}
namespace Data
{
class TypeRegistry;
}
}  // namespace Engine

namespace Quorvane::Settings
{

// Settings of the analytics backend. Its key is a build secret (see BuildSecrets), never a member
// of the asset.
struct AmplitudeSettings
{
    std::string ApiKey;
    bool Logging = false;
};

// Handed to the analytics service when the root scope installs it.
struct AnalyticsServiceSettings
{
    Settings::AmplitudeSettings AmplitudeSettings;
};

// The ad-unit ids of the rewarded and the interstitial format, read by the ad-mediation provider.
struct ApplovinIntegrationSettings
{
    std::string RwAdUnitId;
    std::string IntAdUnitId;
};

// The music and sound output groups of the audio mixer, by name, handed to the sound service.
struct AudioSettings
{
    std::string MusicMixer;
    std::string SoundMixer;
};

// Values of the build that must never sit in code or in logs: the developer tools' access code
// and the keys of the outside services. They come from the configuration file beside the
// project-settings asset; nothing prints them.
struct BuildSecrets
{
    // Eight digits 1 to 9; empty: the developer access window accepts no code.
    std::string CheatAccessCode;
    std::string AdMediationSdkKey;
    std::string AttributionDevKey;
    std::string AnalyticsApiKey;
};

// The one record of build-time configuration, kept in the content as the JSON asset
// "Settings/RuntimeProjectSettings.json" and read through the type registry. The shipped values
// live in the asset; the values here
// are those of a fresh record. Read-only for the game except CheatMode, which the developer access
// window may switch on.
class RuntimeProjectSettings
{
public:
    // Shown as Version + "-" + BuildTag.
    std::string BuildTag;
    std::optional<std::string> MarketTag;
    // While fewer levels than this are passed, start-up goes straight to the next level.
    std::int32_t AutoRunLevels = 3;
    // A level whose display number is this or higher is not started yet; 0 or less: no limit.
    std::int32_t EndGameLevel = 3;
    AnalyticsServiceSettings AnalyticsSettings;
    ApplovinIntegrationSettings AppLovinSettings;
    Settings::AudioSettings AudioSettings;
    // The developer button is shown only when true.
    bool CheatMode = true;
    std::string PrivacyURL;
    std::string CdnUrl = "http://localhost:8000";
    // The settings-server environment the remote-data service creates its store with.
    std::optional<Quorvane::RemoteSettings::EnvironmentSettings> RemoteSettings;
    // Filled from the configuration file beside the asset, never from the asset itself.
    BuildSecrets Secrets;

    // The application's version as the platform reports it.
    static std::string Version(const Engine::Application& app);
    const std::string& GetBaseCDNUrl() const { return CdnUrl; }
};

// Loads the project settings from the content once and keeps them for the run; every reader gets
// the same instance. The root scope owns one; `content` and `registry` must outlive it.
class ProjectSettingsLoader
{
public:
    static constexpr std::string_view AssetKey = "Settings/RuntimeProjectSettings.json";
    static constexpr std::string_view SecretsKey = "Settings/RuntimeProjectSettings.secrets.json";
    static constexpr std::string_view LogTag = "ProjectSettings";

    ProjectSettingsLoader(Engine::Assets::IContentStorage& content,
                          const Engine::Data::TypeRegistry& registry);

    // The loaded record. While the asset is missing or unreadable, logs why and gives null, and
    // the next call tries again. A missing secrets file leaves the secrets empty (logged without
    // any value).
    std::shared_ptr<RuntimeProjectSettings> GetSettings();

private:
    std::shared_ptr<RuntimeProjectSettings> Load();
    void LoadSecrets(RuntimeProjectSettings& settings);

    Engine::Assets::IContentStorage& _content;
    const Engine::Data::TypeRegistry& _registry;
    std::shared_ptr<RuntimeProjectSettings> _instance;
};

// Registers the project-settings record and its parts, with the settings-server environment.
void RegisterProjectSettingsTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Settings
