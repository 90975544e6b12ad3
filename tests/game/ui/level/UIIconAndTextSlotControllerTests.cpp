/*
 * Checks how a slot with an icon and a number animates its count, punches, hides its icon, and
 * refuses an incomplete view. The fixture builds a bare view with a text and an icon child, puts
 * the controller over it and starts it at 5. Tests then drive the controller and call Play, which
 * steps frames and gathers the numbers, red flashes and scale changes into shared journal fields.
 * Those fields add up over calls, so a test clears them before the stretch it wants to judge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/level/UIIconAndTextSlotController.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::UIIconAndTextSlotController;

// A slot over a bare view showing 5, with a journal of what its frames showed.
class UIIconAndTextSlotControllerTest : public ::testing::Test
{
protected:
    UIIconAndTextSlotControllerTest()
    {
        // Both children must exist before the controller is built, since its constructor throws
        // when the text or the icon is missing.
        _text = &_view.CreateChild("text").AddComponent<Engine::UI::TextLabel>();
        _icon = &_view.CreateChild("icon").AddComponent<Engine::UI::Image>();
        _slot = std::make_unique<UIIconAndTextSlotController>(_view);
        _slot->SetCount(5);
    }

    // Steps `frames` frames, noting each new number and whether the number showed red or the view
    // left its resting scale.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            _bed.Step();
            // Only a change is noted, so a number that stays for several frames appears once, and
            // an empty journal takes the first frame's number even if nothing moves.
            if (_shown.empty() || _shown.back() != _text->GetText())
            {
                _shown.push_back(_text->GetText());
            }
            const Engine::Color color = _text->GetColor();
            // The flags latch: one red or scaled frame keeps them true until the test resets them.
            // The colour limits leave room for a frame that is close to pure red but not exactly
            // on it.
            _flashed = _flashed || (color.R > 0.9f && color.G < 0.1f && color.B < 0.1f);
            _punched = _punched || _view.GetTransform().GetLocalScale() != Engine::Vector3::One();
        }
    }

    bool AtRest() const
    {
        return _text->GetColor() == Engine::Color::White() &&
               _view.GetTransform().GetLocalScale() == Engine::Vector3::One();
    }

    static constexpr int CountFrames = 18;  // 0.3 s

    GameBed _bed;
    // Initialised from _bed, so it has to stay declared after it. The slot comes later still and
    // is therefore destroyed before the scene it works on.
    Engine::SceneObject& _view = _bed.Runtime.GetSceneManager().CreateObject("slot");
    Engine::UI::TextLabel* _text = nullptr;
    Engine::UI::Image* _icon = nullptr;
    std::unique_ptr<UIIconAndTextSlotController> _slot;
    std::vector<std::string> _shown;
    bool _flashed = false;
    bool _punched = false;
};

TEST_F(UIIconAndTextSlotControllerTest, AnAnimatedCountRunsToItsValueWithinItsTimeAndOnlyADecreaseFlashesRed)
{
    struct Case
    {
        int Count;
        std::vector<std::string> Shown;
        bool Flashes;
    };
    for (const Case& row : {Case{2, {"5", "4", "3", "2"}, true}, Case{8, {"5", "6", "7", "8"}, false}})
    {
        SCOPED_TRACE(row.Count);
        // Puts the second row back at 5, because the first one ended at 2.
        _slot->SetCount(5);
        _shown.clear();
        _flashed = _punched = false;
        _slot->SetCountAnimated(row.Count);
        Play(CountFrames);
        EXPECT_EQ(_shown, row.Shown);
        EXPECT_EQ(_flashed, row.Flashes);
        EXPECT_TRUE(_punched);
        // The number has arrived after 18 frames; the colour and scale get six more before they
        // must be back at rest.
        Play(6);
        EXPECT_EQ(_text->GetText(), std::to_string(row.Count));
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(UIIconAndTextSlotControllerTest, TheCountAlreadyShownAndAimedAtAnimatesNothing)
{
    _slot->SetCountAnimated(5);
    Play(CountFrames);
    EXPECT_EQ(_shown, (std::vector<std::string>{"5"}));
    EXPECT_FALSE(_flashed);
    EXPECT_FALSE(_punched);
}

TEST_F(UIIconAndTextSlotControllerTest, ACountSetDuringAnAnimationStopsItThere)
{
    _slot->SetCountAnimated(2);
    Play(4);
    _slot->SetCount(7);
    // Checked before another frame runs: SetCount itself has to restore the colour and scale.
    EXPECT_TRUE(AtRest());
    _shown.clear();
    _flashed = _punched = false;
    // Twice the animation's length, so a leftover of the run towards 2 would still show up in the
    // journal.
    Play(CountFrames * 2);
    EXPECT_EQ(_shown, (std::vector<std::string>{"7"}));
    EXPECT_FALSE(_flashed);
    EXPECT_FALSE(_punched);
}

TEST_F(UIIconAndTextSlotControllerTest, APunchDuringAnAnimationShowsTheTargetAtOnceThenPunchesAndFlashes)
{
    _slot->SetCountAnimated(8);
    Play(3);
    // If the count had already reached 8, the jump to the target below would prove nothing.
    ASSERT_NE(_text->GetText(), "8");
    // Drops what the count to 8 has recorded, so the flash and the punch seen later come from
    // Punch.
    _flashed = _punched = false;
    _slot->Punch();
    EXPECT_EQ(_text->GetText(), "8");
    _shown.clear();
    Play(CountFrames * 2);
    EXPECT_EQ(_shown, (std::vector<std::string>{"8"}));
    EXPECT_TRUE(_flashed);
    EXPECT_TRUE(_punched);
    EXPECT_TRUE(AtRest());
}

TEST_F(UIIconAndTextSlotControllerTest, HidingTheIconKeepsItsSpriteAndTheCount)
{
    const auto sprite = std::make_shared<Engine::Sprite>(Engine::Sprite::Settings{});
    _slot->SetSprite(sprite);
    _slot->ToggleSprite(false);
    EXPECT_FALSE(_icon->IsEnabled());
    EXPECT_EQ(_icon->GetSprite(), sprite);
    EXPECT_EQ(_text->GetText(), "5");
    EXPECT_TRUE(_text->IsEnabled());
    EXPECT_TRUE(_text->GetSceneObject().IsActiveSelf());
    _slot->ToggleSprite(true);
    EXPECT_TRUE(_icon->IsEnabled());
}

TEST_F(UIIconAndTextSlotControllerTest, AViewWithoutItsTextOrIconCannotBeASlot)
{
    Engine::SceneObject& textOnly = _bed.Runtime.GetSceneManager().CreateObject("text-only");
    textOnly.CreateChild("text").AddComponent<Engine::UI::TextLabel>();
    // Braces make this a temporary. With parentheses the statement would declare a variable named
    // textOnly instead.
    EXPECT_THROW(UIIconAndTextSlotController{textOnly}, Engine::InvalidOperationException);
    Engine::SceneObject& iconOnly = _bed.Runtime.GetSceneManager().CreateObject("icon-only");
    iconOnly.CreateChild("icon").AddComponent<Engine::UI::Image>();
    EXPECT_THROW(UIIconAndTextSlotController{iconOnly}, Engine::InvalidOperationException);
}

}  // namespace
}  // namespace Quorvane::Testing
