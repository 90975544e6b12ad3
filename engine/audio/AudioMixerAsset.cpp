/*
 * Builds a mixer from a list of group descriptions, exposing a group's volume where the
 * description names a parameter for it.
 */
#include "engine/audio/AudioMixerAsset.h"

#include "engine/core/Exceptions.h"

namespace Engine::Audio
{

void AudioMixerAsset::SetGroups(std::vector<AudioMixerGroupDescription> groups)
{
    auto mixer = std::make_shared<AudioMixer>();
    for (const AudioMixerGroupDescription& description : groups)
    {
        if (description.Name.empty())
        {
            throw ArgumentException("An audio mixer group needs a name");
        }
        const std::shared_ptr<AudioMixerGroup> group = mixer->AddGroup(description.Name);
        if (!description.ExposedVolume.empty())
        {
            mixer->ExposeVolume(description.ExposedVolume, *group);
        }
    }
    // Both members change only after the loop, so an empty or repeated name throws with the
    // previous list and mixer still in place.
    _groups = std::move(groups);
    _mixer = std::move(mixer);
}

}  // namespace Engine::Audio
