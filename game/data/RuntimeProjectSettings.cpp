/*
 * Reads the project settings asset from the content, fills its secret values from a second file
 * and hands out one shared record. GetSettings calls Load when no record is held, and Load calls
 * LoadSecrets only after the asset itself has been parsed. Both reads go through the type
 * registry, so RegisterProjectSettingsTypes has to run on that registry before the first
 * GetSettings. A failed asset read yields null, while a failed secrets read still yields a usable
 * record.
 */
#include "game/data/RuntimeProjectSettings.h"

#include "engine/assets/ContentStorage.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "framework/logging/Log.h"

namespace Quorvane::Settings
{

using Logging::Log;

std::string RuntimeProjectSettings::Version(const Engine::Application& app)
{
    return app.GetVersion();
}

ProjectSettingsLoader::ProjectSettingsLoader(Engine::Assets::IContentStorage& content,
                                             const Engine::Data::TypeRegistry& registry)
    : _content(content)
    , _registry(registry)
{
}

std::shared_ptr<RuntimeProjectSettings> ProjectSettingsLoader::GetSettings()
{
    // Only a successful load ends the retries: a null result leaves `_instance` empty, so the next
    // call reads the content again. After success the files are not read again, and a change made
    // through one pointer, such as to CheatMode, is seen by every holder.
    if (!_instance)
    {
        _instance = Load();
    }
    return _instance;
}

std::shared_ptr<RuntimeProjectSettings> ProjectSettingsLoader::Load()
{
    // The storage reads only what it listed, so a fresh listing lets a file added since be found.
    _content.ListFiles();
    const std::optional<std::string> text = _content.ReadFile(std::string(AssetKey));
    if (!text)
    {
        Log::ErrorTag(LogTag, "The project settings asset " + std::string(AssetKey) + " is missing");
        return nullptr;
    }
    const Engine::Data::JsonSerializer json(_registry);
    Engine::Data::SettingsReadResult<RuntimeProjectSettings> read =
        json.ReadSettings<RuntimeProjectSettings>(*text);
    // Returning here keeps a record that failed to parse from being cached, and the secrets file
    // is not touched.
    if (!read.Ok())
    {
        Log::ErrorTag(LogTag, "The project settings asset is unreadable: " + read.Error);
        return nullptr;
    }
    // The secrets go in before the record is returned, so no caller sees it half filled.
    LoadSecrets(*read.Value);
    return read.Value;
}

// Relies on the listing Load has just made and does not list again. Each early return leaves
// `settings` as the asset gave it, with default-constructed, empty secrets.
void ProjectSettingsLoader::LoadSecrets(RuntimeProjectSettings& settings)
{
    const std::optional<std::string> text = _content.ReadFile(std::string(SecretsKey));
    if (!text)
    {
        Log::WarningTag(LogTag,
                        "No build secrets file; the developer access code and service keys are empty");
        return;
    }
    const Engine::Data::JsonSerializer json(_registry);
    Engine::Data::SettingsReadResult<BuildSecrets> read = json.ReadSettings<BuildSecrets>(*text);
    if (!read.Ok())
    {
        // The reader's message may quote the file's values, so only the fact is logged.
        Log::ErrorTag(LogTag, "The build secrets file is unreadable; the secrets stay empty");
        return;
    }
    // Replaces the whole group at once, so a field absent from the file does not keep an earlier
    // value.
    settings.Secrets = std::move(*read.Value);
    // The analytics settings hold their own copy of the key, because they are handed on without
    // the secrets. It is taken from `settings.Secrets` since `read.Value` has been moved from by
    // now; a later change to the secrets would not reach the copy.
    settings.AnalyticsSettings.AmplitudeSettings.ApiKey = settings.Secrets.AnalyticsApiKey;
}

void RegisterProjectSettingsTypes(Engine::Data::TypeRegistry& registry)
{
    using Quorvane::RemoteSettings::EEnvironment;
    using Quorvane::RemoteSettings::EnvironmentSettings;
    // The strings are the names used in the data, separate from the C++ identifiers: renaming one
    // here breaks existing assets, while renaming an enumerator does not.
    registry.RegisterEnum<EEnvironment>("RemoteSettings.EEnvironment",
                                        {{EEnvironment::Development, "Development"},
                                         {EEnvironment::Stage, "Stage"},
                                         {EEnvironment::Production, "Production"}});
    registry.Register<EnvironmentSettings>("RemoteSettings.EnvironmentSettings")
        .Field("Environment", &EnvironmentSettings::Environment)
        .Field("DataServerURL", &EnvironmentSettings::DataServerURL);
    // The key is left out on purpose: it comes from the secrets file only.
    registry.Register<AmplitudeSettings>("Settings.AmplitudeSettings")
        .Field("Logging", &AmplitudeSettings::Logging);
    registry.Register<AnalyticsServiceSettings>("Settings.AnalyticsServiceSettings")
        .Field("AmplitudeSettings", &AnalyticsServiceSettings::AmplitudeSettings);
    registry.Register<ApplovinIntegrationSettings>("Settings.ApplovinIntegrationSettings")
        .Field("RwAdUnitId", &ApplovinIntegrationSettings::RwAdUnitId)
        .Field("IntAdUnitId", &ApplovinIntegrationSettings::IntAdUnitId);
    registry.Register<AudioSettings>("Settings.AudioSettings")
        .Field("MusicMixer", &AudioSettings::MusicMixer)
        .Field("SoundMixer", &AudioSettings::SoundMixer);
    // These fields describe the separate secrets file, which LoadSecrets reads as a record of its
    // own.
    registry.Register<BuildSecrets>("Settings.BuildSecrets")
        .Field("CheatAccessCode", &BuildSecrets::CheatAccessCode)
        .Field("AdMediationSdkKey", &BuildSecrets::AdMediationSdkKey)
        .Field("AttributionDevKey", &BuildSecrets::AttributionDevKey)
        .Field("AnalyticsApiKey", &BuildSecrets::AnalyticsApiKey);
    // Secrets is no member of the asset, so a value written there is ignored.
    registry.Register<RuntimeProjectSettings>("Settings.RuntimeProjectSettings")
        .Field("BuildTag", &RuntimeProjectSettings::BuildTag)
        .Field("MarketTag", &RuntimeProjectSettings::MarketTag)
        .Field("AutoRunLevels", &RuntimeProjectSettings::AutoRunLevels)
        .Field("EndGameLevel", &RuntimeProjectSettings::EndGameLevel)
        .Field("AnalyticsSettings", &RuntimeProjectSettings::AnalyticsSettings)
        .Field("AppLovinSettings", &RuntimeProjectSettings::AppLovinSettings)
        .Field("AudioSettings", &RuntimeProjectSettings::AudioSettings)
        .Field("CheatMode", &RuntimeProjectSettings::CheatMode)
        .Field("PrivacyURL", &RuntimeProjectSettings::PrivacyURL)
        .Field("CdnUrl", &RuntimeProjectSettings::CdnUrl)
        .Field("RemoteSettings", &RuntimeProjectSettings::RemoteSettings);
}

}  // namespace Quorvane::Settings
