/*
 * Runs a level's countdown and derives the star rating from the time used. Initialize starts an
 * asynchronous read of the level's row; Start then fills the clock, makes it Ready and registers
 * it for saving, which is when a saved text can reach Deserialize. From then on Tick first runs
 * down a freeze, then the clock. _time holds the exact seconds left, while _wholeSeconds holds the
 * second last published and decides when progress and stars are handled again. Every path that
 * changes _time must therefore refresh _wholeSeconds before emitting progress.
 */
#include "game/level/TimeService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/data/JsonParser.h"
#include "engine/math/Mathf.h"
#include "framework/app-services/PauseService.h"
#include "framework/logging/Log.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/DataObjects.h"
#include "game/data/RemoteSettingsService.h"
#include "game/level/GameStateManager.h"
#include "game/save/SceneSerializationService.h"

namespace Quorvane::Services
{
namespace
{

using DataObjects::FromBalancy::LevelSettings;
using EGameState = GameStateManager::EGameState;

// Drops the fraction: 59.98 gives 59, so a fresh 60-second clock publishes 59 on its first counted
// frame.
std::int32_t WholeSeconds(float seconds)
{
    return Engine::Mathf::TruncateToInt(seconds);
}

// A saved time as the clock keeps it: a finite float, or none.
std::optional<float> ReadSeconds(const nlohmann::json& text, const char* member)
{
    const auto found = text.find(member);
    if (found == text.end() || !found->is_number())
    {
        return std::nullopt;
    }
    // A number beyond the range of float, such as 1e300, becomes infinite when narrowed and is
    // refused below.
    const auto seconds = static_cast<float>(found->get<double>());
    return std::isfinite(seconds) ? std::optional(seconds) : std::nullopt;
}

}  // namespace

TimeService::TimeService(std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
                         std::shared_ptr<GlobalContextService> globalContextService,
                         std::shared_ptr<GameStateManager> gameStateManager,
                         std::shared_ptr<Core::Services::PauseService> pauseService,
                         std::shared_ptr<CoreGameAudioService> audioService,
                         std::shared_ptr<SceneSerializationService> sceneSerializationService)
    : _remoteSettingsService(std::move(remoteSettingsService))
    , _globalContextService(std::move(globalContextService))
    , _gameStateManager(std::move(gameStateManager))
    , _pauseService(std::move(pauseService))
    , _audioService(std::move(audioService))
    , _sceneSerializationService(std::move(sceneSerializationService))
{
}

void TimeService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<TimeService>().AsSelf().As<ISceneSerializable>();
}

std::function<bool(const LevelSettings&)> TimeService::IsRowOf(const Common::LevelReference& level)
{
    // Captures the level by value, because the predicate is used while the row is awaited and must
    // not depend on the caller's reference.
    return [level](const LevelSettings& row)
    { return row.Location == level.Location && row.LevelNumber == level.SceneNumber; };
}

void TimeService::Initialize()
{
    CoreObject::Initialize();
    // Initialize returns without waiting for the row. Until Start runs, _state stays Initializing
    // and Tick does nothing.
    Run([this](Engine::CancellationToken token) { return ReadLevelSettings(std::move(token)); }).Forget();
}

Engine::Task<void> TimeService::ReadLevelSettings(Engine::CancellationToken token)
{
    const Common::LevelReference level = _globalContextService->GetCurrentLevelReference();
    const auto row = co_await _remoteSettingsService->Get<LevelSettings>(IsRowOf(level), token);
    if (row == nullptr)
    {
        // Neither the clock nor what waits for its end could ever proceed; the level is at least
        // playable untimed, and its saved state still comes back.
        Logging::Log::Error("The level " + level.ToString() + " has no LevelSettings row: it plays untimed");
        // A total of 0 marks the clock untimed, and Start still registers it for saving.
        Start(0, 0, 0);
        co_return;
    }
    Start(row->TotalTime, row->GoldSeconds, row->SilverSeconds);
}

void TimeService::Start(std::int32_t totalTime, std::int32_t goldSeconds, std::int32_t silverSeconds)
{
    _silverSeconds = silverSeconds;
    _goldSeconds = goldSeconds;
    _isUntimed = totalTime <= 0;
    _originalTime = static_cast<float>(totalTime);
    _time = _originalTime;
    _wholeSeconds = totalTime;
    _state = EState::Ready;
    EmitProgress();
    // Only now: a text restored before the row arrived would be overwritten by it. The scene
    // serialization service hands a late registration its text on its next tick.
    RegisterDisposable(_sceneSerializationService->RegisterSerializable(SharedSelf<TimeService>(), 0));
}

void TimeService::Tick()
{
    // The test for time left keeps OnFinished from firing again on each frame after the end. As
    // these conditions come before the freeze, a freeze does not run down during a pause either.
    if (_gameStateManager->GetState() != EGameState::Gameplay || _time <= 0.0f || _state != EState::Ready ||
        _isUntimed || _pauseService->IsPaused().Value())
    {
        return;
    }
    const float frameTime = Engine::Runtime::Current().GetLoop().Time().DeltaTime;
    if (_freezeTimeout.Value() > 0.0f)
    {
        _freezeTimeout.SetValueAndForceNotify(_freezeTimeout.Value() - frameTime);
        // With 0.25 seconds of freeze left and a frame of 0.5, the freeze ends at -0.25 and the
        // clock below still loses the whole 0.5. A later freeze of 5 seconds then starts from
        // 4.75.
        if (_freezeTimeout.Value() > 0.0f)
        {
            return;
        }
    }
    _devTime += frameTime;
    _time -= frameTime;
    if (_time <= 0.0f)
    {
        // Held at exactly zero, so the time used equals the total when the stars are judged. The
        // stars come before OnFinished, so its listeners read the final count.
        _time = 0.0f;
        EmitProgress();
        ProcessStars(true);
        _onFinished.OnNext(Engine::Unit{});
        return;
    }
    const std::int32_t wholeSeconds = WholeSeconds(_time);
    // Stars are judged only when the whole second changes. With a total of 60 and gold at 20, the
    // step from 40.0 to 39.98 changes 40 to 39, the time used is 20.02, and the third star goes.
    if (wholeSeconds != _wholeSeconds)
    {
        _wholeSeconds = wholeSeconds;
        ProcessStars(true);
        EmitProgress();
    }
}

void TimeService::FreezeTime(float seconds)
{
    _freezeTimeout.SetValueAndForceNotify(_freezeTimeout.Value() + seconds);
}

void TimeService::PushAdditionalTime(std::int32_t seconds)
{
    if (_isUntimed)
    {
        return;
    }
    if (seconds < 0)
    {
        Logging::Log::Warning("The clock ignores a negative amount of added time: " +
                              std::to_string(seconds));
        return;
    }
    // Stars need no judging here, since more time left only lowers the time used. After the end,
    // this lifts the clock above zero and Tick counts again.
    _time += static_cast<float>(seconds);
    _wholeSeconds = WholeSeconds(_time);
    EmitProgress();
    _onTimeAdded.OnNext(Engine::Unit{});
}

// With a total of 60 and 45 whole seconds left, CurrentTime is 15 and Progress 0.75. Adding 30
// seconds makes them -15 and 1.25, so Progress is not limited to 1.
TimeProgress TimeService::GetProgress() const
{
    // In 64 bits: a restored time far beyond the total must not overflow the difference.
    const std::int64_t currentTime =
        static_cast<std::int64_t>(WholeSeconds(_originalTime)) - static_cast<std::int64_t>(_wholeSeconds);
    TimeProgress progress;
    progress.CurrentTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        currentTime, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    progress.RestTime = _wholeSeconds;
    progress.Progress = _originalTime > 0.0f ? static_cast<float>(_wholeSeconds) / _originalTime : 0.0f;
    return progress;
}

void TimeService::EmitProgress()
{
    _onTimeProgress.OnNext(GetProgress());
}

void TimeService::ProcessStars(bool playSound)
{
    if (_isUntimed)
    {
        return;
    }
    // Seconds added later move the measure back; a star lost never returns.
    const float measure = _originalTime - _time;
    // The second test sees the count the first one lowered: with gold at 20, silver at 40 and 50
    // seconds used, one call goes from 3 to 2 to 1. No branch takes the last star.
    if (_starCount == 3 && measure > static_cast<float>(_goldSeconds))
    {
        LoseStar(playSound);
    }
    if (_starCount == 2 && measure > static_cast<float>(_silverSeconds))
    {
        LoseStar(playSound);
    }
}

void TimeService::LoseStar(bool playSound)
{
    // Lowered before publishing, so GetStarCount agrees with the number listeners receive.
    --_starCount;
    _onCloseStar.OnNext(_starCount);
    if (playSound)
    {
        _audioService->PlayStarLost();
    }
}

std::string TimeService::Serialize()
{
    // The star count is not written, because Deserialize works it out from the restored time.
    const nlohmann::ordered_json text = {
        {"Item1", _freezeTimeout.Value()}, {"Item2", _devTime}, {"Item3", _time}};
    return text.dump();
}

void TimeService::Deserialize(const std::string& data)
{
    const Engine::Data::JsonParseResult<nlohmann::json> parsed =
        Engine::Data::JsonParser::Parse<nlohmann::json>(data);
    if (!parsed.Ok())
    {
        throw Engine::FormatException("The saved clock cannot be read: " + parsed.Error);
    }
    if (!parsed.Value.is_object())
    {
        throw Engine::FormatException("The saved clock is not an object: " + data);
    }
    // All three are read into locals before any field is set, so a missing or unusable member
    // throws without leaving a half-restored clock.
    const std::optional<float> freezeTimeout = ReadSeconds(parsed.Value, "Item1");
    const std::optional<float> devTime = ReadSeconds(parsed.Value, "Item2");
    const std::optional<float> time = ReadSeconds(parsed.Value, "Item3");
    if (!freezeTimeout || !devTime || !time)
    {
        throw Engine::FormatException("The saved clock does not hold three times in seconds: " + data);
    }
    _freezeTimeout.SetValueAndForceNotify(*freezeTimeout);
    _devTime = *devTime;
    _time = *time;
    // GetProgress reads _wholeSeconds rather than _time, so without this the progress emitted
    // below would still show the time before the restore.
    _wholeSeconds = WholeSeconds(_time);
    // Left at 3 until the next whole second, a level finished within that second would earn the
    // stars its measure had already lost before the interruption.
    ProcessStars(false);
    EmitProgress();
}

}  // namespace Quorvane::Services
