#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/audio/AudioPlayData.h"
#include "framework/pools/IPoolable.h"

namespace Quorvane::Core::Audio
{

// One pooled audio source. Free while its object is inactive and its source disabled; spawned
// (its object active) it belongs to the play that took it, or for good to the music player.
class AudioPlayableController : public Pools::IPoolable<AudioPlayData>
{
public:
    explicit AudioPlayableController(Engine::Audio::AudioSource& source);

    // Keeps the data of this spawn.
    void OnSpawn(const AudioPlayData& data) override { _data = data; }
    // Disables the source, which stops it.
    void OnDespawn() override;
    // Destroys the source with its pooled object (both read none at once) and forgets it.
    void Dispose() override;

    // Starts the stored clip on the stored group, looping in Loop mode, and waits (checked once per
    // frame) while it plays and `token` is not cancelled. Cancelling does not stop the source: the
    // caller's despawn does. Ends cancelled when the source's object is destroyed meanwhile.
    Engine::Task<void> Play(Engine::CancellationToken token = {});
    // Play, then stops the source once the wait is over.
    Engine::Task<void> PlayWithCancellationToken(Engine::CancellationToken token);

    // Replaces the clip of the stored data for the next Play.
    void SetClip(Engine::Audio::AudioClipPtr clip) { _data.Clip = std::move(clip); }
    // Stops the source and takes its clip away.
    void Clear();

    // The wrapped source; null once disposed or destroyed.
    Engine::Audio::AudioSource* GetView() const { return _source.Get(); }

private:
    Engine::Ref<Engine::Audio::AudioSource> _source;
    AudioPlayData _data;
};

}  // namespace Quorvane::Core::Audio
