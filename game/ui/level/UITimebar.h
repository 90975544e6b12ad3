#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CoreObject.h"
#include "game/ui/level/GameLayout.h"

namespace Quorvane::Services
{
class CoreGameAudioService;
class GlobalContextService;
class TimeService;

namespace RemoteSettings
{
class RemoteSettingsService;
}
}  // namespace Quorvane::Services

namespace Quorvane::UI::CoreGame
{

// The level timer of the heads-up display: the whole seconds left as "mm:ss", a fill that shrinks
// from full to empty and turns red (with one warning sound) in the last fifth of the level time,
// three star marks where the level loses its third, second and last star, a burst when time is
// added and a frozen-time animation while the clock is frozen. It follows the level clock's
// streams; bonus-time pickups fly to its view and the victory window borrows its pieces
// (ChangeParent). The bar stays hidden until the level's LevelSettings row has arrived, and for
// good in an untimed level or one without a row; the text, fill and effects follow the clock
// either way. One instance per level scope; main thread only.
class UITimebar final : public Core::CoreObject
{
public:
    // The layout's descendants the bar is made of.
    static constexpr const char* ViewName = "time-pb";
    static constexpr const char* ContainerName = "time-bar-container";
    static constexpr const char* FillName = "time-pb-fill";
    static constexpr const char* RedFillName = "time-pb-fill-red";
    static constexpr const char* TextName = "time-pb-text";
    static constexpr const char* BronzeStarName = "time-pb-star-bronze";
    static constexpr const char* SilverStarName = "time-pb-star-silver";
    static constexpr const char* GoldStarName = "time-pb-star-gold";
    static constexpr const char* FxName = "time-pb-fx";
    static constexpr const char* FreezeFxName = "time-freeze-fx";
    // The frozen-time effect's animations.
    static constexpr const char* FreezeStartAnimation = "freezetime_start";
    static constexpr const char* FreezeIdleAnimation = "freezetime_idle";
    static constexpr const char* FreezeEndAnimation = "freezetime_end";
    // Below this fraction of time left the fill shows red.
    static constexpr float RedProgress = 0.2f;
    // How long the frozen-time effect stays after its end animation starts, and how long the bar
    // waits before sliding away.
    static constexpr int FreezeOffDelayMilliseconds = 1000;
    static constexpr int HideDelayMilliseconds = 1000;
    // Where the bar's container slides to, and in how long.
    static constexpr float HiddenContainerY = -100.0f;
    static constexpr float HideDuration = 0.5f;

    using Dependencies =
        Engine::DI::Deps<Services::TimeService, GameLayout, Services::GlobalContextService,
                         Services::CoreGameAudioService, Services::RemoteSettings::RemoteSettingsService>;

    // Finds the bar's pieces among the layout's descendants (the first of each name, the layout's
    // object first, depth-first, inactive ones included) and deactivates the frozen-time effect.
    // Throws InvalidOperationException naming the first piece missing, or lacking its component
    // (images for the background, fills and marks, a text label, a particle system, a canvas
    // skeleton).
    UITimebar(std::shared_ptr<Services::TimeService> timeService, std::shared_ptr<GameLayout> layout,
              std::shared_ptr<Services::GlobalContextService> globalContextService,
              std::shared_ptr<Services::CoreGameAudioService> audioService,
              std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> remoteSettingsService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Hides the bar, asks for the level's row (placing the marks and showing the bar when it
    // arrives for a timed level), shows the clock's current time and follows the clock.
    void Initialize() override;

    // Shows or hides the background, both fills, the text and the three marks; the container and
    // the two effects keep their state.
    void Toggle(bool show);
    // The fraction of time left, 0..1: the normal fill from RedProgress on, the red one below it,
    // with the warning sound each time the fill turns red.
    void SetProgress(float progress);
    // `seconds` as minutes and seconds of the span, two digits each; hours are dropped.
    void SetText(std::int32_t seconds);
    // Starts or ends the frozen-time effect; the same state again does nothing.
    void SetFreeze(bool on);
    // After HideDelayMilliseconds, slides the container to local y HiddenContainerY in
    // HideDuration with an in-back ease. Cancelling `token` kills the slide where it stands.
    Engine::Task<void> HideBarWithDelay(Engine::CancellationToken token);
    // Disables the image; its object stays active.
    static void HideStar(Engine::UI::Image& star);
    // Places the mark at `fraction` of the fill's length from its empty end: the fill's anchored
    // x plus its width times `fraction`; the mark's anchored y stays.
    void SetStarPosition(Engine::UI::Image& star, float fraction) const;
    void PlayFx();
    // Re-parents the background, both fills, the text and the bronze, silver and gold marks, in
    // that order, under `parent`, keeping their world positions.
    void ChangeParent(Engine::SceneObject& parent);

    // The bar's view (the background's object); none once the scene took it.
    Engine::Ref<Engine::SceneObject> GetView() const;
    Engine::Ref<Engine::SceneObject> GetBronzeStar() const;
    Engine::Ref<Engine::SceneObject> GetSilverStar() const;
    Engine::Ref<Engine::SceneObject> GetGoldenStar() const;

private:
    Engine::Task<void> ShowForLevel(Engine::CancellationToken token);
    Engine::Task<void> EndFreeze(Engine::CancellationToken token);
    // The marks left for `stars` stars; at none the bar slides away.
    void OnCloseStar(std::int32_t stars);

    Engine::Ref<Engine::UI::Image> _backBar;
    Engine::Ref<Engine::UI::Image> _bronzeStar;
    std::shared_ptr<Services::GlobalContextService> _globalContextService;
    Engine::Ref<Engine::UI::Image> _goldStar;
    Engine::Ref<Engine::UI::Image> _normalBar;
    Engine::Ref<Engine::UI::Image> _redBar;
    Engine::Ref<Engine::UI::Image> _silverStar;
    Engine::Ref<Engine::UI::TextLabel> _text;
    std::shared_ptr<Services::TimeService> _timeService;
    Engine::Ref<Engine::Effects::ParticleSystem> _fx;
    std::shared_ptr<Services::CoreGameAudioService> _audioService;
    Engine::Ref<Engine::SceneObject> _container;
    std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> _remoteSettingsService;
    Engine::Ref<Engine::Animation::SkeletonGraphic> _freezeFx;
    bool _isFreeze = false;
};

}  // namespace Quorvane::UI::CoreGame
