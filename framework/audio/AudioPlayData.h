#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Quorvane::Core::Audio
{

enum class PlayAudioMode
{
    OneShot = 0,
    Loop = 1,
};

// What one spawn of a pooled audio source plays.
struct AudioPlayData
{
    // May be empty: the source then plays nothing.
    Engine::Audio::AudioClipPtr Clip;
    PlayAudioMode Mode = PlayAudioMode::OneShot;
    std::shared_ptr<Engine::Audio::AudioMixerGroup> MixerGroup;
    // The source's own volume; 1 is full.
    float Volume = 1.0f;
};

}  // namespace Quorvane::Core::Audio
