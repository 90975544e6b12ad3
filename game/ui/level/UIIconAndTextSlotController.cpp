/*
 * Drives one slot's label, icon and scale through scene references that are checked before use, so
 * calls after the view is gone change nothing on screen. Two numbers carry the state:
 * _currentCount is what the label shows, _targetCount what it is heading for, and they differ only
 * while a count is running or was cut short. Every tween is bound to the current cancellation
 * token, so a new display first cancels, takes a fresh source and restores the resting look, then
 * starts its own tweens.
 */
#include "game/ui/level/UIIconAndTextSlotController.h"

#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tweens/ComponentTweens.h"
#include "engine/tweens/PunchShakeTweens.h"
#include "engine/tweens/Tweens.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/extensions/TweenTaskExtensions.h"

namespace Quorvane::UI::CoreGame
{

namespace
{

using Core::Extensions::SceneObjectExtensions;

// A count change gets a light punch; Punch() uses twice the strength and twice the duration. The
// two flash parts add up to 0.25 s, so the red is gone before a 0.3 s count run ends.
constexpr float CountPunchStrength = 0.05f;
constexpr float CountPunchDuration = 0.15f;
constexpr float AttentionPunchStrength = 0.1f;
constexpr float AttentionPunchDuration = 0.3f;
constexpr float FlashInDuration = 0.05f;
constexpr float FlashOutDuration = 0.2f;

// Turns a missing part into an exception that names the view's scene path, so a wrongly built view
// fails at construction and not at the first update.
template <class T>
T& FindPart(Engine::SceneObject& view, const char* name)
{
    T* part = SceneObjectExtensions::Q1<T>(view, name);
    if (part == nullptr)
    {
        throw Engine::InvalidOperationException("The slot view " + SceneObjectExtensions::GetScenePath(view) +
                                                " has no part named \"" + name + "\"");
    }
    return *part;
}

}  // namespace

// Members initialise in declaration order: _text has to stay declared before _originalColor, which
// is read through it.
UIIconAndTextSlotController::UIIconAndTextSlotController(Engine::SceneObject& view)
    : _view(&view)
    , _text(&FindPart<Engine::UI::TextLabel>(view, "text"))
    , _image(&FindPart<Engine::UI::Image>(view, "icon"))
    , _originalColor(_text->GetColor())
    , _originalScale(view.GetTransform().GetLocalScale())
{
}

UIIconAndTextSlotController::~UIIconAndTextSlotController()
{
    // The tweens' callbacks capture this, so they must be stopped before the members go.
    _animateCancellationTokenSource.Cancel();
}

void UIIconAndTextSlotController::SetActive(bool isActive)
{
    if (Engine::SceneObject* view = _view.Get())
    {
        view->SetActive(isActive);
    }
}

bool UIIconAndTextSlotController::GetActive() const
{
    const Engine::SceneObject* view = _view.Get();
    return view != nullptr && view->IsActiveSelf();
}

void UIIconAndTextSlotController::SetSprite(std::shared_ptr<const Engine::Sprite> sprite)
{
    if (Engine::UI::Image* image = _image.Get())
    {
        image->SetSprite(std::move(sprite));
    }
}

void UIIconAndTextSlotController::ToggleSprite(bool isEnabled)
{
    if (Engine::UI::Image* image = _image.Get())
    {
        image->SetEnabled(isEnabled);
    }
}

void UIIconAndTextSlotController::SetCount(std::int32_t count)
{
    CancelAndRefreshToken();
    // Both numbers are set together, so a following SetCountAnimated with the same count returns
    // early.
    _currentCount = count;
    _targetCount = count;
    ShowCount(count);
}

void UIIconAndTextSlotController::SetCountAnimated(std::int32_t count)
{
    // Both must match. While 5 runs to 10 and shows 7, a request for 7 still has to turn the run
    // around.
    if (count == _currentCount && count == _targetCount)
    {
        return;
    }
    CancelAndRefreshToken();
    Engine::SceneObject* view = _view.Get();
    if (view == nullptr)
    {
        return;
    }
    PunchView(CountPunchStrength, CountPunchDuration, 1);
    // Each step writes _currentCount, so an interrupted run leaves it at the last number shown and
    // the next run starts there without a jump.
    Engine::Tweens::Tween counting = Engine::Tweens::To([this] { return _currentCount; },
                                                        [this](std::int32_t shown)
                                                        {
                                                            _currentCount = shown;
                                                            ShowCount(shown);
                                                        },
                                                        count, CountDuration);
    counting.SetLink(*view);
    Bind(counting);
    // Compared with the old target, not the shown number, so _targetCount is updated only
    // afterwards. Going from 10 to 7 flashes; a request for 8 while 9 is still showing does not,
    // since 8 is above 7.
    if (count < _targetCount)
    {
        FlashRed();
    }
    _targetCount = count;
}

void UIIconAndTextSlotController::Punch()
{
    CancelAndRefreshToken();
    SetCount(_targetCount);
    if (_view.Get() == nullptr)
    {
        return;
    }
    PunchView(AttentionPunchStrength, AttentionPunchDuration, 2);
    FlashRed();
}

// Stops no tween: called alone during an animation, the tween's next step overwrites the values
// set here.
void UIIconAndTextSlotController::ResetScaleAndColor()
{
    if (Engine::SceneObject* view = _view.Get())
    {
        view->GetTransform().SetLocalScale(_originalScale);
    }
    if (Engine::UI::TextLabel* text = _text.Get())
    {
        text->SetColor(_originalColor);
        text->GetSceneObject().GetTransform().SetLocalScale(Engine::Vector3::One());
    }
}

void UIIconAndTextSlotController::CancelAndRefreshToken()
{
    _animateCancellationTokenSource.Cancel();
    // A cancelled source stays cancelled, so tweens bound to the old one would end at once.
    _animateCancellationTokenSource = Engine::CancellationTokenSource();
    ResetScaleAndColor();
}

void UIIconAndTextSlotController::ShowCount(std::int32_t count)
{
    if (Engine::UI::TextLabel* text = _text.Get())
    {
        text->SetText(std::to_string(count));
    }
}

// Needs a live view, which the callers check first. The resting scale is set before the punch
// because the punch starts from the scale it finds.
void UIIconAndTextSlotController::PunchView(float strength, float duration, int vibrato)
{
    Engine::Transform& transform = _view->GetTransform();
    transform.SetLocalScale(_originalScale);
    Engine::Tweens::Tween punch =
        Engine::Tweens::PunchScale(transform, {strength, strength, strength}, duration, vibrato, 1.0f);
    punch.OnComplete(
        [this]
        {
            if (Engine::SceneObject* view = _view.Get())
            {
                view->GetTransform().SetLocalScale(_originalScale);
            }
        });
    Bind(punch);
}

void UIIconAndTextSlotController::FlashRed()
{
    Engine::UI::TextLabel* text = _text.Get();
    if (text == nullptr)
    {
        return;
    }
    Engine::Tweens::Sequence flash = Engine::Tweens::CreateSequence();
    // The second part ends on the resting colour, so a finished flash needs no reset; a cancelled
    // one relies on ResetScaleAndColor.
    flash.Append(Engine::Tweens::DoColor(*text, FlashColor, FlashInDuration))
        .Append(Engine::Tweens::DoColor(*text, _originalColor, FlashOutDuration));
    flash.SetLink(text->GetSceneObject());
    Bind(flash);
}

// Takes the token current at this moment, so call it only after CancelAndRefreshToken.
void UIIconAndTextSlotController::Bind(const Engine::Tweens::Tween& tween)
{
    Core::Extensions::TweenTaskExtensions::ToTaskWithImmediateCancel(tween,
                                                                     _animateCancellationTokenSource.Token())
        .Forget();
}

}  // namespace Quorvane::UI::CoreGame
