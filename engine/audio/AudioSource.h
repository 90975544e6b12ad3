#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace Engine::Audio
{

// Plays one clip at a time, headless: a playing source counts its playback time up with the
// frame's unscaled delta (sound is not slowed down by the game's time scale), and a source that
// does not loop stops by itself in the first frame whose update takes that time to the clip's
// length. A looping source wraps its time and plays until stopped.
//
// A source plays only while it is active and enabled: Play on a source that is not does nothing
// but log a warning, and disabling a playing source (or deactivating its object) stops it. A
// source started between frames plays from the next frame's update; one started during a frame
// counts time from the frame after, so that a clip is never cut by a part of a frame it did not
// play in.
class AudioSource final : public Component
{
public:
    // Changing the clip stops the source. A null clip plays nothing.
    const AudioClipPtr& GetClip() const { return _clip; }
    void SetClip(AudioClipPtr clip);

    bool GetLoop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // The source's own volume in [0, 1]; values outside are clamped and a value that is not a
    // number reads as 0.
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);

    // A muted source goes on playing (and on counting time) but is heard at 0.
    bool GetMute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // The mixer group the source is routed to; null sends it straight to the listener.
    const std::shared_ptr<AudioMixerGroup>& GetOutputGroup() const { return _outputGroup; }
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) { _outputGroup = std::move(group); }
    // The name of the mixer group content routes the source to. The mixer belongs to the sound
    // service, which looks the group up by this name; the source itself never reads it.
    const std::string& GetOutputGroupName() const { return _outputGroupName; }
    void SetOutputGroupName(std::string name) { _outputGroupName = std::move(name); }

    // Starts the clip from its beginning, also when it is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds played since Play (wrapped for a looping source); 0 while stopped.
    float GetTime() const { return _time; }

    // The level the source is heard at before the listener: its volume times its group's gain,
    // and 0 while it is stopped or muted.
    float GetMixedVolume() const;

    void Update() override;
    void OnDisable() override;

private:
    AudioClipPtr _clip;
    std::shared_ptr<AudioMixerGroup> _outputGroup;
    std::string _outputGroupName;
    float _volume = 1.0f;
    float _time = 0.0f;
    std::int64_t _playFrame = 0;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
};

// The ears of one runtime: the master volume every source is heard through (0 silences the whole
// game, as around an advertisement). Owned by whoever owns sound output, usually the game's audio
// service, and passed to whoever needs it; there is no process-wide listener.
class AudioListener
{
public:
    // In [0, 1]; values outside are clamped and a value that is not a number reads as 0.
    float GetVolume() const { return _volume; }
    void SetVolume(float volume);

    // What this listener hears of `source`: its mixed volume times the master volume.
    float GetOutputVolume(const AudioSource& source) const { return source.GetMixedVolume() * _volume; }

private:
    float _volume = 1.0f;
};

}  // namespace Engine::Audio
