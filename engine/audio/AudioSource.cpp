/*
 * Keeps playback as plain bookkeeping: Play records the frame and zeroes the time, Update moves
 * the time forward, and Stop resets both the flag and the time. A clip change, a disabled source
 * and a finished clip all end through Stop. The listener only scales what GetMixedVolume returns.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/core/Log.h"

namespace Engine::Audio
{

namespace
{

// NaN is tested first because std::clamp would hand it back unchanged.
float ClampUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioSource::SetClip(AudioClipPtr clip)
{
    if (clip != _clip)
    {
        Stop();
        _clip = std::move(clip);
    }
}

void AudioSource::SetVolume(float volume)
{
    _volume = ClampUnit(volume);
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled())
    {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    if (_clip == nullptr)
    {
        Stop();
        return;
    }
    _playing = true;
    _time = 0.0f;
    _playFrame = Runtime::Current().GetLoop().Time().FrameCount;
}

void AudioSource::Stop()
{
    _playing = false;
    _time = 0.0f;
}

float AudioSource::GetMixedVolume() const
{
    if (!_playing || _mute)
    {
        return 0.0f;
    }
    return _volume * (_outputGroup != nullptr ? _outputGroup->GetGain() : 1.0f);
}

void AudioSource::Update()
{
    if (!_playing)
    {
        return;
    }
    const FrameTime& frame = Runtime::Current().GetLoop().Time();
    // Started during this very frame: this update's delta lies before the start.
    if (frame.FrameCount == _playFrame)
    {
        return;
    }
    // `_clip` is not null here: Play refuses a null clip and SetClip stops before changing it.
    const float length = _clip->Length;
    // With length 2, time 1.9 and delta 0.3, the sum 2.2 stops the source, or wraps to 0.2 when
    // looping.
    _time += frame.UnscaledDeltaTime;
    if (_time < length)
    {
        return;
    }
    if (!_loop)
    {
        Stop();
    }
    else
    {
        // A clip without length would wrap forever; it simply stays at its start.
        _time = length > 0.0f ? std::fmod(_time, length) : 0.0f;
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioListener::SetVolume(float volume)
{
    _volume = ClampUnit(volume);
}

}  // namespace Engine::Audio
