/*
 * Holds the volume of named output groups and lets callers change it through named parameters. A
 * parameter only points at its group: SetFloat writes the group's decibels, and GetFloat and
 * GetGain read that same value. A group must therefore be added before its volume is exposed, and
 * exposed before SetFloat can reach it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"

namespace Engine::Audio
{

float AudioMixerGroup::GetGain() const
{
    // The bottom of the range means "off", not a very quiet sound.
    if (_volumeDecibels <= AudioMixer::MinDecibels)
    {
        return 0.0f;
    }
    // Every 20 dB is a factor of ten in amplitude: -20 dB gives 0.1, 0 dB gives 1 and 20 dB gives
    // 10.
    return std::pow(10.0f, _volumeDecibels / 20.0f);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name)
{
    if (FindGroup(name) != nullptr)
    {
        throw DuplicateKeyException("An audio mixer group with the same name has already been added: " +
                                    name);
    }
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup::ConstructionKey{}, std::move(name));
    _groups.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const
{
    auto found = std::find_if(_groups.begin(), _groups.end(),
                              [name](const auto& group) { return group->GetName() == name; });
    return found != _groups.end() ? *found : nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroup& group)
{
    // Compares addresses, not names, so a group of the same name from another mixer is refused.
    auto owned = std::find_if(_groups.begin(), _groups.end(),
                              [&group](const auto& candidate) { return candidate.get() == &group; });
    if (owned == _groups.end())
    {
        throw ArgumentException("The audio mixer group does not belong to this mixer: " + group.GetName());
    }
    if (FindParameter(parameter) != nullptr)
    {
        throw DuplicateKeyException("An audio mixer parameter with the same name is already exposed: " +
                                    parameter);
    }
    // The plain pointer stays valid because `_groups` shares ownership of the group and no method
    // here removes one.
    _parameters.push_back({std::move(parameter), owned->get()});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels)
{
    // Tested before the lookup, so a bad value throws even for an unknown parameter. Clamping
    // alone would let NaN through.
    if (!std::isfinite(decibels))
    {
        throw ArgumentException("An audio mixer value must be a finite number of decibels");
    }
    const ExposedVolume* exposed = FindParameter(parameter);
    if (exposed == nullptr)
    {
        return false;
    }
    // The clamped value is what GetFloat returns later: setting 30 reads back as 20.
    exposed->Group->_volumeDecibels = std::clamp(decibels, MinDecibels, MaxDecibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    const ExposedVolume* exposed = FindParameter(parameter);
    if (exposed == nullptr)
    {
        return std::nullopt;
    }
    return exposed->Group->_volumeDecibels;
}

const AudioMixer::ExposedVolume* AudioMixer::FindParameter(std::string_view parameter) const
{
    auto found =
        std::find_if(_parameters.begin(), _parameters.end(),
                     [parameter](const ExposedVolume& exposed) { return exposed.Name == parameter; });
    // Points into the vector, so it must not be kept across a later ExposeVolume, which may move
    // the elements.
    return found != _parameters.end() ? &*found : nullptr;
}

}  // namespace Engine::Audio
