#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{

// One output group of a mixer ("MusicMixer", "SoundMixer"): sources routed to it are heard at its
// gain. Created and owned by its AudioMixer; sources hold it through a shared_ptr, so a group stays
// readable for as long as a source is routed to it.
class AudioMixerGroup
{
public:
    // Only AudioMixer::AddGroup makes groups; the key keeps the constructor usable by make_shared.
    class ConstructionKey
    {
        ConstructionKey() = default;
        friend class AudioMixer;
    };
    AudioMixerGroup(ConstructionKey, std::string name) : _name(std::move(name)) {}
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& GetName() const { return _name; }
    // The group's attenuation in decibels, in [AudioMixer::MinDecibels, AudioMixer::MaxDecibels].
    float GetVolumeDecibels() const { return _volumeDecibels; }
    // The linear factor the attenuation stands for: 1 at 0 dB, 0 at MinDecibels (silence).
    float GetGain() const;

private:
    friend class AudioMixer;

    std::string _name;
    float _volumeDecibels = 0.0f;
};

// A mixer asset: named output groups and the parameters it exposes to the game. An exposed
// parameter is a group's volume in decibels under a name of its own ("SoundVolume",
// "MusicVolume"); setting it changes what every source routed to that group is heard at at once,
// sources already playing included. Plain object, main thread only; whoever loads the mixer owns
// it.
class AudioMixer
{
public:
    // Decibel range of an exposed volume; values outside are clamped. MinDecibels is silence.
    static constexpr float MinDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    explicit AudioMixer(std::string name = {}) : _name(std::move(name)) {}
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& GetName() const { return _name; }

    // Adds an output group at 0 dB. A second group of the same name is a DuplicateKeyException.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
    // The group named exactly `name`, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& GetGroups() const { return _groups; }

    // Exposes `group`'s volume as `parameter`. The group must belong to this mixer
    // (ArgumentException otherwise); a parameter name may be exposed once (DuplicateKeyException).
    void ExposeVolume(std::string parameter, const AudioMixerGroup& group);

    // Sets an exposed parameter in decibels, clamped to [MinDecibels, MaxDecibels]. Returns false,
    // changing nothing, when no parameter has that name. A value that is not a finite number is an
    // ArgumentException.
    bool SetFloat(std::string_view parameter, float decibels);
    // The exposed parameter's current value in decibels; nothing when no parameter has that name.
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    struct ExposedVolume
    {
        std::string Name;
        AudioMixerGroup* Group;
    };

    const ExposedVolume* FindParameter(std::string_view parameter) const;

    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::vector<ExposedVolume> _parameters;
};

}  // namespace Engine::Audio
