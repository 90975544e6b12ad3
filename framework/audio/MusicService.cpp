#include "framework/audio/MusicService.h"

#include <algorithm>
#include <exception>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tweens/ComponentTweens.h"
#include "framework/extensions/TweenTaskExtensions.h"
#include "framework/logging/Log.h"

namespace Quorvane::Core::Audio
{

namespace
{
void ThrowIfCancelled(const Engine::CancellationToken& token)
{
    if (token.IsCancellationRequested())
    {
        throw Engine::OperationCanceledException();
    }
}
}  // namespace

MusicService::MusicService(std::shared_ptr<AudioService> audioService,
                           std::shared_ptr<FocusHandler::ApplicationFocusHandler> focusHandler,
                           std::shared_ptr<Engine::IRandom> random)
    : _audioService(std::move(audioService))
    , _focusHandler(std::move(focusHandler))
    , _random(std::move(random))
{
}

void MusicService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<MusicService>().AsSelf();
}

void MusicService::Initialize()
{
    _musicSource = _audioService->GetMusicSource();
}

void MusicService::Tick()
{
    if (_isSwitching || _tracks.empty() || _musicSource == nullptr || !_focusHandler->IsFocused().Value())
    {
        return;
    }
    const auto* source = _musicSource->GetView();
    if (source == nullptr || source->IsPlaying())
    {
        return;
    }
    StartRandomTrack(_tracks);
}

void MusicService::Dispose()
{
    // A running switch and the track's wait end with the service's token.
    if (_playlistHandle != nullptr)
    {
        std::exchange(_playlistHandle, nullptr)->Dispose();
    }
    CoreObject::Dispose();
}

void MusicService::SetPlaylist(PlaylistHandle handle, bool forceReplace)
{
    if (_musicSource != nullptr)
    {
        _musicSource->Clear();
    }
    PlaylistHandle previous = std::exchange(_playlistHandle, std::move(handle));
    const auto* playlist = _playlistHandle != nullptr ? _playlistHandle->Object().get() : nullptr;
    SetPlaylist(playlist != nullptr ? playlist->Tracks : std::vector<Engine::Audio::AudioClipPtr>{},
                forceReplace);
    if (previous != nullptr && previous != _playlistHandle)
    {
        previous->Dispose();
    }
}

void MusicService::SetPlaylist(const std::vector<Engine::Audio::AudioClipPtr>& tracks, bool forceReplace)
{
    // Read and retired before the cancel: a killed fade may unwind the running switch inside
    // Cancel, and that switch must neither clear the state we read nor count as the latest.
    const bool interruptedSwitch = _isSwitching;
    ++_switchGeneration;
    _isSwitching = false;
    _fadeCancellation.Cancel();
    _fadeCancellation = Engine::CancellationTokenSource();
    const bool shares =
        std::any_of(tracks.begin(), tracks.end(),
                    [this](const auto& track)
                    { return std::find(_tracks.begin(), _tracks.end(), track) != _tracks.end(); });
    if (forceReplace || !shares)
    {
        if (!tracks.empty())
        {
            Run([this, tracks, generation = _switchGeneration](Engine::CancellationToken token)
                { return Switch(tracks, generation, token); },
                _fadeCancellation.Token())
                .Forget();
        }
        else if (_musicSource != nullptr && _musicSource->GetView() != nullptr)
        {
            _musicSource->GetView()->Stop();
        }
    }
    else if (interruptedSwitch && _musicSource != nullptr && _musicSource->GetView() != nullptr)
    {
        // The interrupted fade left the volume where it stood; without a switch of our own
        // nothing would bring it back.
        _musicSource->GetView()->SetVolume(1.0f);
    }
    _tracks = tracks;
}

Engine::Task<void> MusicService::Switch(std::vector<Engine::Audio::AudioClipPtr> tracks,
                                        std::uint64_t generation, Engine::CancellationToken token)
{
    _isSwitching = true;
    try
    {
        co_await RunSwitchSteps(tracks, token);
    }
    catch (const std::exception& error)
    {
        // An interruption by a newer list included: a switch that did not reach full volume is
        // worth a line. The end of the run (a quit ends the loop, the scope disposes the player)
        // is not: nobody is left to hear the fade.
        if (!IsEndOfRun(error))
        {
            Logging::Log::Error(error);
        }
    }
    if (_switchGeneration == generation)
    {
        _isSwitching = false;
    }
}

Engine::Task<void> MusicService::RunSwitchSteps(const std::vector<Engine::Audio::AudioClipPtr>& tracks,
                                                Engine::CancellationToken token)
{
    const auto source = _musicSource;
    if (source == nullptr || source->GetView() == nullptr)
    {
        co_return;
    }
    co_await Extensions::TweenTaskExtensions::ToTaskWithImmediateCancel(
        Engine::Tweens::DoVolume(*source->GetView(), 0.0f, FadeSeconds), token);
    // A killed fade ends normally; an interrupted switch must not touch the source after it.
    ThrowIfCancelled(token);
    if (source->GetView() == nullptr)
    {
        co_return;
    }
    source->GetView()->Stop();
    StartRandomTrack(tracks);

    // Waits for the track at most as long as a fade: a track that never starts must not keep the
    // player switching for good.
    float waited = 0.0f;
    co_await Engine::WaitUntil(
        [&source, &waited]
        {
            waited += Engine::Runtime::Current().GetLoop().Time().UnscaledDeltaTime;
            const auto* view = source->GetView();
            return view == nullptr || view->IsPlaying() || waited >= FadeSeconds;
        },
        token);
    if (source->GetView() == nullptr)
    {
        co_return;
    }
    if (!source->GetView()->IsPlaying())
    {
        Logging::Log::Warning("Music: the new track did not start; the switch gave up");
        source->GetView()->SetVolume(1.0f);
        co_return;
    }
    co_await Extensions::TweenTaskExtensions::ToTaskWithImmediateCancel(
        Engine::Tweens::DoVolume(*source->GetView(), 1.0f, FadeSeconds), token);
    ThrowIfCancelled(token);
    if (source->GetView() != nullptr)
    {
        source->GetView()->SetVolume(1.0f);
    }
}

bool MusicService::IsEndOfRun(const std::exception& error) const
{
    if (dynamic_cast<const Engine::OperationCanceledException*>(&error) == nullptr)
    {
        return false;
    }
    return IsDisposeCancellationRequested() ||
           (Engine::Runtime::HasCurrent() && Engine::Runtime::Current().GetLoop().IsShutDown());
}

void MusicService::StartRandomTrack(const std::vector<Engine::Audio::AudioClipPtr>& tracks)
{
    const int index = _random->Range(0, static_cast<int>(tracks.size()));
    _musicSource->SetClip(tracks[static_cast<std::size_t>(index)]);
    _trackCancellation.Cancel();
    _trackCancellation = Engine::CancellationTokenSource();
    Run([this](Engine::CancellationToken token) { return _musicSource->Play(token); },
        _trackCancellation.Token())
        .Forget();
}

}  // namespace Quorvane::Core::Audio
