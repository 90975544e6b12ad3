#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/MusicService.h"
#include "game/audio/AudioMixerRouting.h"
#include "game/audio/SettingsService.h"
#include "game/audio/UIAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/common/TypeModule.h"
#include "game/save/GameSaveService.h"
#include "game/save/SaveObject.h"
#include "tests/game/scenes/ResourceTestBed.h"

namespace Quorvane::Testing
{

// The game's two languages, answered at once.
class TwoLocales final : public Engine::Localization::IStringTableLoader
{
public:
    Engine::Task<std::vector<Engine::Localization::LocaleSource>> LoadLocaleSources(
        const Engine::CancellationToken&) override
    {
        using Sources = std::vector<Engine::Localization::LocaleSource>;
        return Engine::Task<Sources>::FromResult(Sources{
            {"en", R"json({"code": "en", "name": "English (en)", "tables": {"Strings": {"ok": "OK"}}})json"},
            {"de", R"json({"code": "de", "name": "Deutsch (de)", "tables": {"Strings": {"ok": "Gut"}}})json"},
        });
    }
};

// One run of the application as far as its sound goes, over the preferences in `folder` (a second
// run over the same folder is a restart): the save document, the localisation system choosing its
// start-up locale from "selected-locale", the mixer as the game authors it, the audio service and
// music player routed to it, the settings and interface sounds, and the shipped content (with
// `extraContent`) behind the runtime resources. Level scopes are made on demand.
class AudioRun
{
public:
    static constexpr float Frame = 0.05f;

    explicit AudioRun(const std::string& folder, std::map<std::string, std::string> extraContent = {})
        : _resources(std::move(extraContent), {})
        , Preferences(std::make_shared<Engine::Preferences>(folder))
    {
        RegisterGameTypes(*_saveTypes);
        Common::RegisterSaveTypes(*_saveTypes);
        Engine::Localization::LocalizationSettings languages;
        languages.StartupSelectors = {std::make_shared<Engine::Localization::PreferencesLocaleSelector>(
            *Preferences, std::string(Services::SettingsService::SelectedLocaleKey))};
        Localization = std::make_shared<Engine::Localization::LocalizationSystem>(
            std::make_shared<TwoLocales>(), std::move(languages));
        auto languagesLoaded = Localization->Initialize();

        Engine::Audio::AudioMixerAsset authored;
        authored.SetGroups({{"Music", "MusicVolume"}, {"Sound", "SoundVolume"}});
        Mixer = authored.GetMixer();

        auto interfaceSounds = Load<Core::DataAssets::CommonUIAudioSettingsAsset>(
            "Assets/Game/Audio/CommonUIAudioSettings.asset");

        Engine::DI::ContainerBuilder builder;
        builder.RegisterInstance(Preferences);
        builder.RegisterInstance(_saveTypes);
        builder.RegisterInstance(Mixer);
        builder.RegisterInstance(Localization);
        builder.RegisterInstance(Listener);
        builder.RegisterInstance<Engine::IRandom>(Random);
        builder.RegisterInstance(_resources.Resources);
        Core::FocusHandler::ApplicationFocusHandler::Install(builder);
        Services::GameSaveService::Install(builder);
        Services::GlobalContextService::Install(builder);
        Core::Audio::AudioService::Install(builder, Services::RouteToMixer(*Mixer, {"Music", "Sound"}));
        Core::Audio::MusicService::Install(builder);
        Services::SettingsService::Install(builder);
        Services::UIAudioService::Install(builder, interfaceSounds->Settings);
        Root = builder.Build();
        Settings = Root->Resolve<Services::SettingsService>();
        Save = Root->Resolve<Services::GameSaveService>();
        Context = Root->Resolve<Services::GlobalContextService>();
        Music = Root->Resolve<Core::Audio::MusicService>();
        _resources.Await(languagesLoaded);
    }

    ~AudioRun() { Root->Dispose(); }

    // The data asset at `address` of the shipped content, kept loaded for the run.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& address)
    {
        auto load = _resources.Resources->Load<T>(address, {});
        auto handle = _resources.Await(load);
        EXPECT_NE(handle, nullptr) << address;
        if (handle == nullptr)
        {
            return nullptr;
        }
        _kept.push_back(handle);
        return handle->Object();
    }

    // A scope below the root, as the level and map scenes make.
    std::shared_ptr<Engine::DI::IObjectResolver> Child(
        const std::function<void(Engine::DI::ContainerBuilder&)>& configure)
    {
        return Root->CreateChild(configure);
    }

    void Step(int frames = 1, float dt = Frame) { Engine::Runtime::Current().Step(dt, frames); }

    // The sources playing now, the music's included.
    static std::vector<Engine::Audio::AudioSource*> Playing()
    {
        std::vector<Engine::Audio::AudioSource*> playing;
        for (auto* source :
             Engine::Runtime::Current().GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>())
        {
            if (source->IsPlaying())
            {
                playing.push_back(source);
            }
        }
        return playing;
    }

    // The address of the music playing now, or "none".
    std::string MusicTrack() const
    {
        const Engine::Audio::AudioSource* source = Music->GetMusicSource()->GetView();
        return source->IsPlaying() && source->GetClip() != nullptr ? source->GetClip()->Name : "none";
    }

private:
    ResourceBed _resources;
    std::shared_ptr<Engine::Data::TypeRegistry> _saveTypes =
        std::make_shared<Engine::Data::TypeRegistry>(Common::TypeModuleName);
    std::vector<std::shared_ptr<Engine::IDisposable>> _kept;

public:
    std::shared_ptr<Engine::Preferences> Preferences;
    std::shared_ptr<Engine::Localization::LocalizationSystem> Localization;
    std::shared_ptr<Engine::Audio::AudioMixer> Mixer;
    std::shared_ptr<Engine::Audio::AudioListener> Listener = std::make_shared<Engine::Audio::AudioListener>();
    std::shared_ptr<Engine::Random> Random = std::make_shared<Engine::Random>(7);
    std::shared_ptr<Engine::DI::IObjectResolver> Root;
    std::shared_ptr<Services::SettingsService> Settings;
    std::shared_ptr<Services::GameSaveService> Save;
    std::shared_ptr<Services::GlobalContextService> Context;
    std::shared_ptr<Core::Audio::MusicService> Music;
};

}  // namespace Quorvane::Testing
