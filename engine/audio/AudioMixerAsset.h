#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine::Audio
{

// One output group of an authored mixer and the parameter its volume is exposed under (none when
// empty).
struct AudioMixerGroupDescription
{
    std::string Name;
    std::string ExposedVolume;
};

// A mixer authored as a data asset, loaded by address and referred to from content like any other
// asset:
//
//   {"$type": "Engine.Audio.AudioMixerAsset",
//    "Groups": [{"Name": "Music", "ExposedVolume": "MusicVolume"}, {"Name": "Sound", ...}]}
//
// The asset is shared read-only, but the mixer it holds is live: every holder of one load gets the
// same mixer, whose exposed parameters the game changes at run time; a new load after the last
// holder let go starts again from the authored state (every group at 0 dB). Main thread only.
class AudioMixerAsset
{
public:
    AudioMixerAsset() : _mixer(std::make_shared<AudioMixer>()) {}

    const std::vector<AudioMixerGroupDescription>& GetGroups() const { return _groups; }
    // Replaces the mixer by a new one with these groups, in order. Throws ArgumentException, keeping
    // the previous mixer, for a group without a name, a group name given twice or a parameter name
    // exposed twice.
    void SetGroups(std::vector<AudioMixerGroupDescription> groups);

    const std::shared_ptr<AudioMixer>& GetMixer() const { return _mixer; }

private:
    std::vector<AudioMixerGroupDescription> _groups;
    std::shared_ptr<AudioMixer> _mixer;
};

}  // namespace Engine::Audio
