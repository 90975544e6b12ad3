/*
 * Builds the sound services through the dependency container, on a live runtime, for the audio
 * tests to share. Everything is registered first, then the scope is built, and only then are the
 * services resolved from it. Helpers make clips of a chosen length, count the sources in the scene
 * and send focus changes.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/SceneManager.h"
#include "framework/app-services/ApplicationFocusHandler.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/MusicService.h"

namespace Quorvane::Core::Audio::Testing
{

// The root scope's sound part: focus handler, audio service and music player on a mixer with the
// two groups, stepped at 0.05 s a frame.
class AudioFixture : public ::testing::Test
{
protected:
    static constexpr float Frame = 0.05f;

    AudioFixture()
    {
        Engine::DI::ContainerBuilder builder;
        FocusHandler::ApplicationFocusHandler::Install(builder);
        builder.RegisterInstance(listener);
        // A fixed seed, so random choices repeat from run to run.
        builder.RegisterInstance<Engine::IRandom>(std::make_shared<Engine::Random>(3));
        AudioService::Install(builder, {mixer.AddGroup("MusicMixer"), mixer.AddGroup("SoundMixer")});
        MusicService::Install(builder);
        scope = builder.Build();
        audio = scope->Resolve<AudioService>();
        music = scope->Resolve<MusicService>();
    }

    static Engine::Audio::AudioClipPtr Clip(std::string name, float length)
    {
        return std::make_shared<const Engine::Audio::AudioClip>(
            Engine::Audio::AudioClip{std::move(name), length});
    }

    // The pooled sources made so far, the music source included.
    int SourceCount()
    {
        // Counts inactive sources too, so those resting in the pool are included. A fresh fixture
        // has the template and the music source, which gives 1.
        return static_cast<int>(
                   runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>(true).size()) -
               1;  // the template
    }

    Engine::Audio::AudioSource& MusicSource() const { return *music->GetMusicSource()->GetView(); }

    void SetFocus(bool focused) { runtime.GetSceneManager().NotifyApplicationFocus(focused); }

    // Declared first and so destroyed last, after the services and the scope that work in its
    // scene. The members are all initialised before the constructor body uses them, although they
    // stand below it.
    Engine::Runtime runtime;
    Engine::Audio::AudioMixer mixer;
    std::shared_ptr<Engine::Audio::AudioListener> listener = std::make_shared<Engine::Audio::AudioListener>();
    std::shared_ptr<Engine::DI::IObjectResolver> scope;
    std::shared_ptr<AudioService> audio;
    std::shared_ptr<MusicService> music;
};

}  // namespace Quorvane::Core::Audio::Testing
