/*
 * Turns the two group names of the project settings into the mixer groups the audio service plays
 * through. A missing group stops the set-up with an exception instead of passing a null group on.
 */
#include "game/audio/AudioMixerRouting.h"

#include <memory>
#include <string>

#include "engine/core/Exceptions.h"

namespace Quorvane::Services
{

namespace
{

std::shared_ptr<Engine::Audio::AudioMixerGroup> Group(const Engine::Audio::AudioMixer& mixer,
                                                      const std::string& name)
{
    std::shared_ptr<Engine::Audio::AudioMixerGroup> group = mixer.FindGroup(name);
    if (group == nullptr)
    {
        throw Engine::InvalidOperationException("The audio mixer has no group '" + name + "'");
    }
    return group;
}

}  // namespace

Core::Audio::AudioService::Settings RouteToMixer(const Engine::Audio::AudioMixer& mixer,
                                                 const Settings::AudioSettings& groups)
{
    // Music first, then sound: both members take the same pointer type, so a swap would still
    // compile. The entries are evaluated in this order, so if both names are missing, the
    // exception names the music group.
    return {Group(mixer, groups.MusicMixer), Group(mixer, groups.SoundMixer)};
}

}  // namespace Quorvane::Services
