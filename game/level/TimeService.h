#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/streams/Subject.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/common/LevelReferences.h"
#include "game/data/DataObjects.h"
#include "game/save/ISceneSerializable.h"

namespace Quorvane::Core::Services
{
class PauseService;
}

namespace Quorvane::Services
{

class CoreGameAudioService;
class GameStateManager;
class GlobalContextService;
class SceneSerializationService;

namespace RemoteSettings
{
class RemoteSettingsService;
}

// Where the level clock stands, in whole seconds as last published.
struct TimeProgress
{
    // The level's total seconds minus RestTime; below 0 once added time passed the total.
    std::int32_t CurrentTime = 0;
    // The whole seconds left.
    std::int32_t RestTime = 0;
    // RestTime over the total seconds; 0 for an untimed level.
    float Progress = 0.0f;

    bool operator==(const TimeProgress&) const = default;
};

// The clock of a core level: counts the level's time down while the level is played, turns the
// time used into the star rating (3, 2 or 1), can be frozen for a while, takes extra seconds,
// announces the end of the time, and survives an interruption of the level under the key
// "time-service". One instance per level scope; main thread only.
//
// The level's total, gold and silver seconds come from its LevelSettings row (Location and
// LevelNumber matching the level's location and scene number), read after initialisation; the
// clock is Ready from then on and only then registers for saving. A level whose total is 0 or
// less is untimed: its clock never counts, never loses a star and ignores added time. A level
// without a row logs one error naming it and plays untimed.
//
// The clock counts only in Gameplay, unpaused, Ready and with time left. Progress goes out once
// per whole second of the clock, when the row arrives, on restore and when time is added.
class TimeService final : public Core::CoreObject, public Engine::DI::ITickable, public ISceneSerializable
{
public:
    enum class EState : std::int32_t
    {
        Initializing = 0,
        Ready = 1,
    };

    using Dependencies =
        Engine::DI::Deps<RemoteSettings::RemoteSettingsService, GlobalContextService, GameStateManager,
                         Core::Services::PauseService, CoreGameAudioService, SceneSerializationService>;
    TimeService(std::shared_ptr<RemoteSettings::RemoteSettingsService> remoteSettingsService,
                std::shared_ptr<GlobalContextService> globalContextService,
                std::shared_ptr<GameStateManager> gameStateManager,
                std::shared_ptr<Core::Services::PauseService> pauseService,
                std::shared_ptr<CoreGameAudioService> audioService,
                std::shared_ptr<SceneSerializationService> sceneSerializationService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Picks the level's LevelSettings row: its Location and LevelNumber are the level's location
    // and scene number.
    static std::function<bool(const DataObjects::FromBalancy::LevelSettings&)> IsRowOf(
        const Common::LevelReference& level);

    // Starts reading the level's row. Throws nothing: outside a core level the reading fails and
    // its error is logged.
    void Initialize() override;
    // One frame of the clock, measured in scaled frame time.
    void Tick() override;

    // Adds `seconds` to the freeze, notifying FreezeTimeout even when the value stays the same.
    void FreezeTime(float seconds);
    // Adds `seconds` to the time left, then emits progress and OnTimeAdded. Ignored for an
    // untimed level; a negative amount is ignored with a warning, because time taken away here
    // could leave the clock at or below zero without ever announcing the end.
    void PushAdditionalTime(std::int32_t seconds);

    // The value progress emission sends.
    TimeProgress GetProgress() const;
    // The seconds left on the clock.
    float GetRestTime() const { return _time; }
    std::int32_t GetStarCount() const { return _starCount; }
    // The level's total seconds.
    float GetOriginalTime() const { return _originalTime; }
    // The seconds the clock has run: the play time.
    float GetDevTime() const { return _devTime; }
    EState GetState() const { return _state; }

    // Seconds during which the clock stands still. Ends the frame it runs out in a little below 0;
    // a later freeze adds to that value.
    const Engine::IReadOnlyReactiveProperty<float>& FreezeTimeout() const { return _freezeTimeout; }
    // The new star count each time a star is lost.
    const Engine::IObservable<std::int32_t>& OnCloseStar() const { return _onCloseStar; }
    // Once each time the clock reaches zero; it stays there until time is added.
    const Engine::IObservable<Engine::Unit>& OnFinished() const { return _onFinished; }
    const Engine::IObservable<Engine::Unit>& OnTimeAdded() const { return _onTimeAdded; }
    const Engine::IObservable<TimeProgress>& OnTimeProgress() const { return _onTimeProgress; }

    // Never emits: the clock's text is saved with the others when anything else changes.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    std::string Key() const override { return "time-service"; }
    // {"Item1": FreezeTimeout, "Item2": the play time, "Item3": the time left}, compact.
    std::string Serialize() override;
    // Takes the three values of a Serialize text, then brings the star count to what the restored
    // time gives (without the star-lost sound: those stars were lost before the interruption) and
    // emits progress. Throws FormatException for a text that is not such an object of finite
    // numbers, keeping the clock as it was.
    void Deserialize(const std::string& data) override;

private:
    Engine::Task<void> ReadLevelSettings(Engine::CancellationToken token);
    void Start(std::int32_t totalTime, std::int32_t goldSeconds, std::int32_t silverSeconds);
    void EmitProgress();
    // Loses the stars the time used so far has passed: the third beyond gold, the second beyond
    // silver, both in one call when both are passed.
    void ProcessStars(bool playSound);
    void LoseStar(bool playSound);

    std::shared_ptr<RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    std::shared_ptr<GlobalContextService> _globalContextService;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<Core::Services::PauseService> _pauseService;
    std::shared_ptr<CoreGameAudioService> _audioService;
    std::shared_ptr<SceneSerializationService> _sceneSerializationService;

    EState _state = EState::Initializing;
    float _originalTime = 0.0f;
    float _time = 0.0f;
    float _devTime = 0.0f;
    std::int32_t _wholeSeconds = 0;
    std::int32_t _goldSeconds = 0;
    std::int32_t _silverSeconds = 0;
    std::int32_t _starCount = 3;
    bool _isUntimed = false;

    Engine::ReactiveProperty<float> _freezeTimeout{0.0f, Engine::EReactiveNotify::OnEverySet};
    Engine::Subject<std::int32_t> _onCloseStar;
    Engine::Subject<Engine::Unit> _onFinished;
    Engine::Subject<Engine::Unit> _onTimeAdded;
    Engine::Subject<TimeProgress> _onTimeProgress;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
