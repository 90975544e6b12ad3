/*
 * Builds the engine-side systems and hands them out by two routes: plain pointers on the runtime's
 * services, and instances registered with a scope's container. Construction follows the
 * dependencies: the game types and content come before the asset system, which comes before
 * localisation. Destruction shuts the runtime down first, then clears the pointers, and only then
 * releases the members. The platform keeps a reference to the runtime, so the runtime must outlive
 * it.
 */
#include "game/start-up/GamePlatform.h"

#include <string>
#include <utility>

#include "engine/localization/ContentStringTableLoader.h"
#include "engine/localization/LocaleSelectors.h"
#include "game/audio/CustomLocaleSelector.h"
#include "game/audio/SettingsService.h"
#include "game/common/GameVersion.h"
#include "game/scopes/GameTypes.h"

namespace Quorvane
{
namespace
{

// A shared handle on an object the platform owns, for the scope's instance registrations.
template <class T>
std::shared_ptr<T> Borrowed(T& object)
{
    // The empty deleter means that dropping the last handle destroys nothing. The handle does not
    // extend the object's life either, so it must not be used once the platform is gone.
    return std::shared_ptr<T>(&object, [](T*) {});
}

}  // namespace

GamePlatform::GamePlatform(Engine::Runtime& runtime, const std::filesystem::path& persistentFolder,
                           std::shared_ptr<Engine::Assets::IContentStorage> content)
    : _runtime(runtime)
    , _content(std::move(content))
{
    RegisterGameTypes(_types);
    // An existing folder is accepted as it is. If the folder cannot be created this throws, and
    // the constructor ends before anything has been set on the runtime's services.
    std::filesystem::create_directories(persistentFolder);
    const std::string persistent = persistentFolder.string();
    _files = std::make_shared<Engine::FileSystem>(persistent, std::filesystem::current_path().string());
    _preferences = std::make_shared<Engine::Preferences>(persistent);
    _http = std::make_shared<Engine::HttpClient>(runtime.GetLoop());
    _application = std::make_shared<Engine::Application>(runtime.GetLoop());
    _application->SetVersion(Common::GameVersion::BuildVersion());
    _random = std::make_shared<Engine::Random>(std::random_device{}());
    _utcClock = std::make_shared<Engine::SystemUtcClock>();
    _realTimeClock = std::make_shared<Engine::SteadyRealTimeClock>();
    _listener = std::make_shared<Engine::Audio::AudioListener>();
    _assets = std::make_shared<Engine::Assets::AssetSystem>(runtime, _content, _types);

    Engine::Localization::LocalizationSettings localization;
    localization.StartupSelectors.push_back(std::make_shared<Services::CustomLocaleSelector>());
    localization.StartupSelectors.push_back(std::make_shared<Engine::Localization::PreferencesLocaleSelector>(
        *_preferences, std::string(Services::SettingsService::SelectedLocaleKey)));
    _localization = std::make_shared<Engine::Localization::LocalizationSystem>(
        std::make_shared<Engine::Localization::ContentStringTableLoader>(*_assets), std::move(localization));

    _textResources = std::make_shared<Services::RemoteSettings::ContentTextResources>(*_content);
    _projectSettings = std::make_shared<Settings::ProjectSettingsLoader>(*_content, _registry);

    Engine::EngineServices& services = runtime.GetServices();
    services.Set(_assets.get());
    services.Set(_localization.get());
    services.Set(_preferences.get());
    services.Set(_application.get());
    // The interface is named explicitly because services are set and looked up by type; deduction
    // would file this pointer under Engine::Random, and a lookup of IRandom would miss it.
    services.Set<Engine::IRandom>(_random.get());
    services.Set(this);
}

GamePlatform::~GamePlatform()
{
    // The scopes and scenes go first: their services and destroy hooks still use the systems below.
    _runtime.Shutdown();
    // The services hold plain pointers, so each type set in the constructor is cleared here;
    // otherwise the runtime would keep pointers to destroyed systems. The type is spelled out
    // because nullptr gives nothing to deduce it from.
    Engine::EngineServices& services = _runtime.GetServices();
    services.Set<GamePlatform>(nullptr);
    services.Set<Engine::IRandom>(nullptr);
    services.Set<Engine::Application>(nullptr);
    services.Set<Engine::Preferences>(nullptr);
    services.Set<Engine::Localization::LocalizationSystem>(nullptr);
    services.Set<Engine::Assets::AssetSystem>(nullptr);
}

void GamePlatform::RegisterInstances(Engine::DI::ContainerBuilder& builder)
{
    // The two registries are plain members of the platform, so they need Borrowed; the systems
    // after them are already held by shared pointers.
    builder.RegisterInstance(Borrowed(_registry));
    builder.RegisterInstance(Borrowed(_types));
    builder.RegisterInstance(_files);
    builder.RegisterInstance(_preferences);
    builder.RegisterInstance(_http);
    builder.RegisterInstance(_application);
    // Resolvable both as the concrete Engine::Random and as the interface, whereas the clocks
    // below are registered under their interfaces.
    builder.RegisterInstance(_random).AsSelf().As<Engine::IRandom>();
    builder.RegisterInstance(_utcClock).As<Engine::IUtcClock>();
    builder.RegisterInstance(_realTimeClock).As<Engine::IRealTimeClock>();
    builder.RegisterInstance(_listener);
    builder.RegisterInstance(_assets);
    builder.RegisterInstance(_localization);
}

}  // namespace Quorvane
