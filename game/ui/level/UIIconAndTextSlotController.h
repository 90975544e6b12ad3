#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/extensions/SceneObjectExtensions.h"

namespace Quorvane::UI::CoreGame
{

// One heads-up slot that shows a count beside an icon: the view's first label on an object named
// "text" and its first image on an object named "icon" (the view and its descendants, inactive ones
// included). A count is shown at once or animated: the number runs to the new value over 0.3 s
// while the view punches, and a decrease flashes the number red. At most one set of animations runs
// per slot: SetCount, SetCountAnimated and Punch each stop the running one where it stands first.
// The panel that owns the slot keeps it as long as the view; once the view is gone every call does
// nothing. Main thread only.
class UIIconAndTextSlotController
{
public:
    static constexpr float CountDuration = 0.3f;
    static constexpr Engine::Color FlashColor{1.0f, 0.0f, 0.0f, 1.0f};

    // Reads the text colour and the view's local scale as the resting look. Throws
    // InvalidOperationException when the view has no "text" label or no "icon" image.
    explicit UIIconAndTextSlotController(Engine::SceneObject& view);
    // Stops the slot's animations where they stand.
    virtual ~UIIconAndTextSlotController();
    UIIconAndTextSlotController(const UIIconAndTextSlotController&) = delete;
    UIIconAndTextSlotController& operator=(const UIIconAndTextSlotController&) = delete;

    // A TSlot over each object named `name` among `root` and its descendants (depth-first, inactive
    // ones included), in that order: a panel's slots. Throws as the slot's constructor does.
    template <class TSlot>
    static std::vector<std::unique_ptr<TSlot>> CreateAll(Engine::SceneObject& root, std::string_view name)
    {
        std::vector<std::unique_ptr<TSlot>> slots;
        for (Engine::SceneObject* view : Core::Extensions::SceneObjectExtensions::Q(root, name))
        {
            slots.push_back(std::make_unique<TSlot>(*view));
        }
        return slots;
    }

    void SetActive(bool isActive);
    // Whether the view is active itself; false once it is gone.
    bool GetActive() const;
    // The slot's view; reads none once the scene took it.
    const Engine::Ref<Engine::SceneObject>& GetView() const { return _view; }

    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite);
    // Enables or disables the icon image; its sprite stays.
    void ToggleSprite(bool isEnabled);

    // Stops the running animations and shows `count` at once, as a decimal number.
    virtual void SetCount(std::int32_t count);
    // Animates to `count`; a count already shown and aimed at leaves the slot as it is.
    virtual void SetCountAnimated(std::int32_t count);
    // Shows the count the slot heads for at once (through SetCount) with a stronger punch and a red
    // flash, to draw the eye.
    void Punch();

    // Scale and colour back to the resting look, the label's own scale to one.
    void ResetScaleAndColor();
    // Stops every running animation of the slot where it stands and readies a fresh binding for the
    // next ones, then resets the look.
    void CancelAndRefreshToken();

protected:
    // The count's label; none once the view is gone.
    Engine::UI::TextLabel* GetTextLabel() const { return _text.Get(); }

private:
    void ShowCount(std::int32_t count);
    // Punches the view's scale by `strength` per axis, back at the resting scale at the end.
    void PunchView(float strength, float duration, int vibrato);
    void FlashRed();
    // Ends `tween` where it stands when the slot's animations are stopped.
    void Bind(const Engine::Tweens::Tween& tween);

    Engine::Ref<Engine::SceneObject> _view;
    Engine::Ref<Engine::UI::TextLabel> _text;
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Color _originalColor;
    Engine::Vector3 _originalScale;
    std::int32_t _currentCount = 0;
    std::int32_t _targetCount = 0;
    Engine::CancellationTokenSource _animateCancellationTokenSource;
};

}  // namespace Quorvane::UI::CoreGame
