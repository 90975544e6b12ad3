#pragma once

#include <filesystem>
#include <memory>

#include "engine/Runtime.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ContentStorage.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentTypes.h"
#include "engine/core/Clocks.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"
#include "game/common/TypeModule.h"
#include "game/data/ContentTextResources.h"
#include "game/data/RuntimeProjectSettings.h"

namespace Quorvane
{

// The systems the game runs on, made once beside the runtime before anything of the game: the
// type registry with every game type, the persistent folder and its preferences store, HTTP,
// application information, the asset system over the content, the localisation system (which
// restores the language the player chose), the random source, the clocks and the project
// settings. The root scope registers them as instances; the components that no container
// injects (the start-up screen, localized labels, desynchronised level animations) find the asset
// and localisation systems, the preferences, the application and the random source on the
// runtime. Destroying the platform takes them off the runtime again; before that it ends the
// runtime's run (Runtime::Shutdown), so that every scope and scene object is gone while the
// systems they use still stand. The HTTP client goes next, before every other system: a request
// still pending ends cancelled while they stand.
class GamePlatform
{
public:
    // `persistentFolder` holds the player's data; `content` is what the game ships.
    GamePlatform(Engine::Runtime& runtime, const std::filesystem::path& persistentFolder,
                 std::shared_ptr<Engine::Assets::IContentStorage> content);
    ~GamePlatform();
    GamePlatform(const GamePlatform&) = delete;
    GamePlatform& operator=(const GamePlatform&) = delete;

    // Registers every system above as an instance of the scope being configured.
    void RegisterInstances(Engine::DI::ContainerBuilder& builder);

    Engine::Runtime& GetRuntime() { return _runtime; }
    Engine::Data::TypeRegistry& Registry() { return _registry; }
    Engine::Content::ComponentTypes& Types() { return _types; }
    Engine::Assets::IContentStorage& Content() { return *_content; }
    Engine::Assets::AssetSystem& Assets() { return *_assets; }
    Engine::Localization::LocalizationSystem& Localization() { return *_localization; }
    Engine::Preferences& Prefs() { return *_preferences; }
    Engine::Application& App() { return *_application; }
    Engine::FileSystem& Files() { return *_files; }
    Engine::HttpClient& Http() { return *_http; }
    Engine::IRandom& Random() { return *_random; }
    Settings::ProjectSettingsLoader& ProjectSettings() { return *_projectSettings; }
    RemoteSettings::ITextResources& TextResources() { return *_textResources; }

private:
    Engine::Runtime& _runtime;
    Engine::Data::TypeRegistry _registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes _types{_registry};
    std::shared_ptr<Engine::Assets::IContentStorage> _content;
    std::shared_ptr<Engine::FileSystem> _files;
    std::shared_ptr<Engine::Preferences> _preferences;
    std::shared_ptr<Engine::Application> _application;
    std::shared_ptr<Engine::Random> _random;
    std::shared_ptr<Engine::SystemUtcClock> _utcClock;
    std::shared_ptr<Engine::SteadyRealTimeClock> _realTimeClock;
    std::shared_ptr<Engine::Audio::AudioListener> _listener;
    std::shared_ptr<Engine::Assets::AssetSystem> _assets;
    std::shared_ptr<Engine::Localization::LocalizationSystem> _localization;
    std::shared_ptr<Services::RemoteSettings::ContentTextResources> _textResources;
    std::shared_ptr<Settings::ProjectSettingsLoader> _projectSettings;
    // Last, so destroyed first: its destructor ends the pending requests cancelled, and what
    // resumes then (the settings store's set-up) still reads every other system.
    std::shared_ptr<Engine::HttpClient> _http;
};

}  // namespace Quorvane
