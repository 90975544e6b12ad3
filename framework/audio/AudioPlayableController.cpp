#include "framework/audio/AudioPlayableController.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Core::Audio
{

AudioPlayableController::AudioPlayableController(Engine::Audio::AudioSource& source) : _source(&source) {}

void AudioPlayableController::OnDespawn()
{
    if (auto* source = _source.Get())
    {
        source->SetEnabled(false);
    }
}

void AudioPlayableController::Dispose()
{
    if (auto* source = _source.Get())
    {
        // The pooled object holds nothing but this source, so it goes with it.
        Engine::SceneObject& object = source->GetSceneObject();
        object.GetSceneManager().Destroy(object);
    }
    _source = nullptr;
}

Engine::Task<void> AudioPlayableController::Play(Engine::CancellationToken token)
{
    auto* source = _source.Get();
    if (source == nullptr)
    {
        throw Engine::OperationCanceledException();
    }
    source->SetEnabled(true);
    source->SetOutputGroup(_data.MixerGroup);
    source->SetClip(_data.Clip);
    source->SetLoop(_data.Mode == PlayAudioMode::Loop);
    source->Play();
    // The predicate is a named local, not a temporary of the co_await: g++ 12 destroys a capturing
    // closure written inside the co_await operand twice, and these captures own shared counts.
    auto stillPlaying = [sourceRef = _source, token]
    {
        const auto* live = sourceRef.Get();
        if (live == nullptr)
        {
            // The object went away with the sound: the play ends cancelled.
            throw Engine::OperationCanceledException();
        }
        return live->IsPlaying() && !token.IsCancellationRequested();
    };
    co_await Engine::WaitWhile(std::move(stillPlaying));
}

Engine::Task<void> AudioPlayableController::PlayWithCancellationToken(Engine::CancellationToken token)
{
    co_await Play(token);
    if (auto* source = _source.Get())
    {
        source->Stop();
    }
}

void AudioPlayableController::Clear()
{
    if (auto* source = _source.Get())
    {
        source->Stop();
        source->SetClip(nullptr);
    }
    _data.Clip = nullptr;
}

}  // namespace Quorvane::Core::Audio
