/*
 * Drives the level's time bar from the time service: fill, clock text, star marks, freeze effect
 * and low-time sound. The constructor looks up the pieces in the layout and throws if one is
 * missing; later code goes through handles and skips pieces that are gone. Initialize hides the
 * bar and subscribes to the service, while ShowForLevel loads the level's settings, places the
 * stars and reveals the bar. Visibility has two independent switches: Toggle sets whether objects
 * are active, while SetProgress and HideStar set whether images are enabled. A star closed before
 * the settings arrive therefore stays hidden when the bar is revealed.
 */
#include "game/ui/level/UITimebar.h"

#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/text/Format.h"
#include "engine/tweens/TransformTweens.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/level/TimeService.h"

namespace Quorvane::UI::CoreGame
{
namespace
{

using DataObjects::FromBalancy::LevelSettings;

// Turns a missing piece into an exception that names it, so callers can use the result without a
// null check.
Engine::SceneObject& FindPiece(const GameLayout& layout, std::string_view name)
{
    Engine::SceneObject* piece = layout.FindDescendant(name);
    if (piece == nullptr)
    {
        throw Engine::InvalidOperationException("The level layout has no time bar piece named \"" +
                                                std::string(name) + "\"");
    }
    return *piece;
}

template <class T>
T* FindPiece(const GameLayout& layout, std::string_view name)
{
    // Without a template argument this call picks the overload above, since T cannot be deduced
    // from the arguments. That overload reports a missing object; the check below reports a
    // missing component.
    T* component = FindPiece(layout, name).GetComponent<T>();
    if (component == nullptr)
    {
        throw Engine::InvalidOperationException("The time bar piece \"" + std::string(name) +
                                                "\" lacks its component");
    }
    return component;
}

void SetActive(const Engine::Ref<Engine::UI::Image>& image, bool active)
{
    if (Engine::UI::Image* live = image.Get())
    {
        live->GetSceneObject().SetActive(active);
    }
}

// An empty handle stands for a piece that is gone, which lets ChangeParent and the view getters
// pass it on without a check of their own.
Engine::Ref<Engine::SceneObject> ObjectOf(const Engine::Ref<Engine::UI::Image>& image)
{
    Engine::UI::Image* live = image.Get();
    return live != nullptr ? &live->GetSceneObject() : nullptr;
}

}  // namespace

UITimebar::UITimebar(std::shared_ptr<Services::TimeService> timeService, std::shared_ptr<GameLayout> layout,
                     std::shared_ptr<Services::GlobalContextService> globalContextService,
                     std::shared_ptr<Services::CoreGameAudioService> audioService,
                     std::shared_ptr<Services::RemoteSettings::RemoteSettingsService> remoteSettingsService)
    : _backBar(FindPiece<Engine::UI::Image>(*layout, ViewName))
    , _bronzeStar(FindPiece<Engine::UI::Image>(*layout, BronzeStarName))
    , _globalContextService(std::move(globalContextService))
    , _goldStar(FindPiece<Engine::UI::Image>(*layout, GoldStarName))
    , _normalBar(FindPiece<Engine::UI::Image>(*layout, FillName))
    , _redBar(FindPiece<Engine::UI::Image>(*layout, RedFillName))
    , _silverStar(FindPiece<Engine::UI::Image>(*layout, SilverStarName))
    , _text(FindPiece<Engine::UI::TextLabel>(*layout, TextName))
    , _timeService(std::move(timeService))
    , _fx(FindPiece<Engine::Effects::ParticleSystem>(*layout, FxName))
    , _audioService(std::move(audioService))
    , _container(&FindPiece(*layout, ContainerName))
    , _remoteSettingsService(std::move(remoteSettingsService))
    , _freezeFx(FindPiece<Engine::Animation::SkeletonGraphic>(*layout, FreezeFxName))
{
    // The effect starts hidden and is activated only when SetFreeze turns a freeze on.
    _freezeFx->GetSceneObject().SetActive(false);
}

void UITimebar::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UITimebar>().AsSelf();
}

void UITimebar::Initialize()
{
    CoreObject::Initialize();
    // Hidden before ShowForLevel is run, since that ends by showing the bar and might finish
    // without waiting; the other order could hide a bar just revealed.
    Toggle(false);
    Run([this](Engine::CancellationToken token) { return ShowForLevel(std::move(token)); }).Forget();
    // A full bar and the current rest time stand in until the first progress event.
    SetProgress(1.0f);
    SetText(_timeService->GetProgress().RestTime);

    RegisterDisposable(_timeService->OnTimeAdded().Subscribe([this](const Engine::Unit&) { PlayFx(); }));
    RegisterDisposable(_timeService->OnTimeProgress().Subscribe(
        [this](const Services::TimeProgress& progress)
        {
            SetText(progress.RestTime);
            SetProgress(progress.Progress);
        }));
    RegisterDisposable(
        _timeService->OnCloseStar().Subscribe([this](const std::int32_t& stars) { OnCloseStar(stars); }));
    RegisterDisposable(_timeService->FreezeTimeout().Subscribe(
        [this](const float& seconds)
        {
            // The timeout arrives as a running value, but only crossing zero matters: 2.0, 1.0,
            // 0.0 switches the freeze on once and off once.
            if ((seconds > 0.0f) != _isFreeze)
            {
                SetFreeze(seconds > 0.0f);
            }
        }));
}

Engine::Task<void> UITimebar::ShowForLevel(Engine::CancellationToken token)
{
    const auto row = co_await _remoteSettingsService->Get<LevelSettings>(
        Services::TimeService::IsRowOf(_globalContextService->GetCurrentLevelReference()), token);
    // A level without a settings row or without a time limit keeps its bar hidden. The check also
    // keeps the divisions below from dividing by zero.
    if (row == nullptr || row->TotalTime <= 0)
    {
        co_return;
    }
    const auto total = static_cast<float>(row->TotalTime);
    if (Engine::UI::Image* bronze = _bronzeStar.Get())
    {
        SetStarPosition(*bronze, 0.0f);
    }
    if (Engine::UI::Image* silver = _silverStar.Get())
    {
        // A mark sits at the share of time left once its seconds are used up. With a total of 120,
        // silver at 90 gives 1 - 90/120 = 0.25 and gold at 60 gives 0.5, so a shrinking fill
        // passes gold first. Bronze stays at 0, the empty end.
        SetStarPosition(*silver, 1.0f - static_cast<float>(row->SilverSeconds) / total);
    }
    if (Engine::UI::Image* gold = _goldStar.Get())
    {
        SetStarPosition(*gold, 1.0f - static_cast<float>(row->GoldSeconds) / total);
    }
    Toggle(true);
}

void UITimebar::Toggle(bool show)
{
    SetActive(_bronzeStar, show);
    SetActive(_silverStar, show);
    SetActive(_goldStar, show);
    SetActive(_backBar, show);
    SetActive(_normalBar, show);
    SetActive(_redBar, show);
    if (Engine::UI::TextLabel* text = _text.Get())
    {
        text->GetSceneObject().SetActive(show);
    }
}

void UITimebar::SetProgress(float progress)
{
    Engine::UI::Image* normal = _normalBar.Get();
    Engine::UI::Image* red = _redBar.Get();
    if (normal == nullptr || red == nullptr)
    {
        return;
    }
    // Read before the images change, because the sound belongs to the moment of turning red. The
    // first call below RedProgress finds red off and plays it; later calls find red on and stay
    // silent. Rising back to RedProgress or above turns red off and arms the sound again.
    const bool wasRed = red->IsEnabled();
    normal->SetEnabled(progress >= RedProgress);
    if (!wasRed && !normal->IsEnabled())
    {
        _audioService->PlayRedTime();
    }
    red->SetEnabled(!normal->IsEnabled());
    // Both images get the amount, so the one that takes over at the threshold already has the
    // right length.
    normal->SetFillAmount(progress);
    red->SetFillAmount(progress);
}

void UITimebar::SetText(std::int32_t seconds)
{
    if (Engine::UI::TextLabel* text = _text.Get())
    {
        // Minutes wrap at 60 and hours are not shown: 125 seconds reads 02:05, and so does 3725.
        text->SetText(Engine::Format("{0:00}:{1:00}", seconds / 60 % 60, seconds % 60));
    }
}

void UITimebar::SetFreeze(bool on)
{
    if (on == _isFreeze)
    {
        return;
    }
    // Recorded even when the effect is gone, and before EndFreeze is run, which reads it after its
    // delay.
    _isFreeze = on;
    Engine::Animation::SkeletonGraphic* effect = _freezeFx.Get();
    if (effect == nullptr)
    {
        return;
    }
    if (on)
    {
        effect->GetSceneObject().SetActive(true);
        // A skeleton that never woke up builds its state here; without data there is nothing to play.
        effect->Initialize();
        if (Engine::Animation::AnimationState* state = effect->GetAnimationState())
        {
            // Leftover tracks, such as an ending still playing, are dropped first. The start
            // animation then plays once and the looping idle is queued behind it on the same
            // track.
            state->ClearTracks();
            state->SetAnimation(0, FreezeStartAnimation, false);
            state->AddAnimation(0, FreezeIdleAnimation, true, 0.0f);
        }
        return;
    }
    if (Engine::Animation::AnimationState* state = effect->GetAnimationState())
    {
        state->SetAnimation(0, FreezeEndAnimation, false);
    }
    // The object stays active for the delay so that the end animation can be seen before it is
    // hidden.
    Run([this](Engine::CancellationToken token) { return EndFreeze(std::move(token)); }).Forget();
}

Engine::Task<void> UITimebar::EndFreeze(Engine::CancellationToken token)
{
    co_await Engine::Delay(std::chrono::milliseconds(FreezeOffDelayMilliseconds), token);
    // A freeze that started again meanwhile keeps the effect.
    if (Engine::Animation::SkeletonGraphic* effect = _freezeFx.Get(); effect != nullptr && !_isFreeze)
    {
        effect->GetSceneObject().SetActive(false);
    }
}

Engine::Task<void> UITimebar::HideBarWithDelay(Engine::CancellationToken token)
{
    co_await Engine::Delay(std::chrono::milliseconds(HideDelayMilliseconds), token);
    // Looked up after the wait, since the container may have been destroyed during it. The move is
    // also linked to the container, so the tween does not outlive it.
    Engine::SceneObject* container = _container.Get();
    if (container == nullptr)
    {
        co_return;
    }
    co_await Engine::Tweens::DoLocalMoveY(container->GetTransform(), HiddenContainerY, HideDuration)
        .SetEase(Engine::Tweens::EEase::InBack)
        .SetLink(*container)
        .AwaitEnd(token);
}

void UITimebar::HideStar(Engine::UI::Image& star)
{
    star.SetEnabled(false);
}

void UITimebar::SetStarPosition(Engine::UI::Image& star, float fraction) const
{
    Engine::UI::Image* fill = _normalBar.Get();
    auto* starRect = star.GetComponent<Engine::RectTransform>();
    // Marks of a layout without rectangles have no place on the bar.
    auto* fillRect = fill != nullptr ? fill->GetComponent<Engine::RectTransform>() : nullptr;
    if (starRect == nullptr || fillRect == nullptr)
    {
        return;
    }
    // Only X changes; the star keeps its own height. With a fill 400 wide anchored at X 10, a
    // fraction of 0.75 puts the star at 310, and 0 puts it at 10.
    starRect->SetAnchoredPosition({fillRect->GetRect().Width * fraction + fillRect->GetAnchoredPosition().X,
                                   starRect->GetAnchoredPosition().Y});
}

void UITimebar::PlayFx()
{
    if (Engine::Effects::ParticleSystem* fx = _fx.Get())
    {
        fx->Play();
    }
}

void UITimebar::ChangeParent(Engine::SceneObject& parent)
{
    // Covers the bars, the text and the stars; the container, the particle effect and the freeze
    // effect keep their parents. Pieces are attached in the order listed, background first and
    // stars last.
    const Engine::Ref<Engine::SceneObject> pieces[]{
        ObjectOf(_backBar),    ObjectOf(_normalBar),
        ObjectOf(_redBar),     _text.Get() != nullptr ? &_text.Get()->GetSceneObject() : nullptr,
        ObjectOf(_bronzeStar), ObjectOf(_silverStar),
        ObjectOf(_goldStar),
    };
    for (const Engine::Ref<Engine::SceneObject>& piece : pieces)
    {
        if (Engine::SceneObject* live = piece.Get())
        {
            live->SetParent(&parent, true);
        }
    }
}

Engine::Ref<Engine::SceneObject> UITimebar::GetView() const
{
    return ObjectOf(_backBar);
}

Engine::Ref<Engine::SceneObject> UITimebar::GetBronzeStar() const
{
    return ObjectOf(_bronzeStar);
}

Engine::Ref<Engine::SceneObject> UITimebar::GetSilverStar() const
{
    return ObjectOf(_silverStar);
}

Engine::Ref<Engine::SceneObject> UITimebar::GetGoldenStar() const
{
    return ObjectOf(_goldStar);
}

void UITimebar::OnCloseStar(std::int32_t stars)
{
    // The argument is the number of stars still held, and the checks add up: 2 hides gold, 1 hides
    // silver as well, 0 hides bronze too and sends the bar away. A drop from 3 straight to 1
    // therefore still hides both lost stars.
    if (stars >= 3)
    {
        return;
    }
    if (Engine::UI::Image* gold = _goldStar.Get())
    {
        HideStar(*gold);
    }
    if (stars <= 1)
    {
        if (Engine::UI::Image* silver = _silverStar.Get())
        {
            HideStar(*silver);
        }
    }
    if (stars <= 0)
    {
        if (Engine::UI::Image* bronze = _bronzeStar.Get())
        {
            HideStar(*bronze);
        }
        Run([this](Engine::CancellationToken token) { return HideBarWithDelay(std::move(token)); }).Forget();
    }
}

}  // namespace Quorvane::UI::CoreGame
