/*
 * Checks three kinds of button: a toggle that publishes its state, a button that tints several
 * images, and one that plays a sound when clicked. The first two run on the widget fixture, with
 * pointer input and stepped frames. The third runs on the audio fixture, with a small scope that
 * adds the interface sounds. The fixtures leave the toggle uninitialized and the tint targets
 * empty, so tests set these up before they act.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/ui/Image.h"
#include "game/audio/UIAudioService.h"
#include "game/ui/common/ButtonToggle.h"
#include "game/ui/common/MultiImageButton.h"
#include "game/ui/common/UIBaseButton.h"
#include "tests/framework/audio/AudioTestFixture.h"
#include "tests/game/ui/common/WidgetTestSupport.h"

namespace Quorvane::UI::Common
{
namespace
{

using Engine::UI::ESelectionState;

using Engine::UI::Testing::ExpectColor;

class ToggleTest : public Testing::WidgetFixture
{
protected:
    Engine::UI::Button& button = MakeButton("music-btn", {100, 100, 100, 50});
    Engine::SceneObject& on = button.GetSceneObject().CreateChild("on");
    Engine::SceneObject& off = button.GetSceneObject().CreateChild("off");
    ButtonToggle& toggle = button.GetSceneObject().AddComponent<ButtonToggle>();
    // Stands before the subscription that writes into it, so it is made first and destroyed last.
    std::vector<bool> published;
    Engine::DisposablePtr subscription =
        toggle.OnToggle().Subscribe([this](bool state) { published.push_back(state); });

    // The on and off objects are opposites: exactly one of them is active.
    void ExpectShowing(bool state)
    {
        EXPECT_EQ(toggle.State, state);
        EXPECT_EQ(on.IsActiveSelf(), state);
        EXPECT_EQ(off.IsActiveSelf(), !state);
    }
};

TEST_F(ToggleTest, StartsInItsAuthoredStateAndEachClickFlipsIt)
{
    toggle.On = &on;
    toggle.Off = &off;
    toggle.State = true;
    toggle.Initialize();
    ExpectShowing(true);

    Tap({150, 120});
    ExpectShowing(false);
    Tap({150, 120});
    ExpectShowing(true);
    // The first entry comes from Initialize and the other two from the clicks.
    EXPECT_EQ(published, (std::vector<bool>{true, false, true}));
}

TEST_F(ToggleTest, SettingTheCurrentStatePublishesItAgain)
{
    toggle.On = &on;
    toggle.Off = &off;
    toggle.Initialize();
    ExpectShowing(false);
    toggle.SetState(false);
    toggle.SetState(true);
    toggle.SetState(true);
    ExpectShowing(true);
    // Four entries for one change: Initialize gives the first false, and setting false or true a
    // second time is published like any other call.
    EXPECT_EQ(published, (std::vector<bool>{false, false, true, true}));
}

class MultiImageButtonTest : public Testing::WidgetFixture
{
protected:
    MultiImageButtonTest()
    {
        Engine::UI::ColorBlock colors;
        colors.PressedColor = {0.5f, 0.25f, 0.0f, 0.75f};
        colors.DisabledColor = {0.1f, 0.2f, 0.3f, 0.4f};
        colors.FadeDuration = 0.2f;
        // The members declared below are already made when this body runs, so the button can be
        // used here.
        button.SetColors(colors);
    }

    Engine::UI::Image& frame = MakeImage(canvas, "frame", {100, 100, 100, 50});
    MultiImageButton& button = frame.GetSceneObject().AddComponent<MultiImageButton>();
    Engine::UI::Image& icon = MakeImage(frame.GetSceneObject(), "icon", {0, 0, 20, 20});
    Engine::UI::Image& caption = MakeImage(frame.GetSceneObject(), "caption", {20, 0, 60, 20});
};

TEST_F(MultiImageButtonTest, TintsEveryTargetGraphicOverTheFadeAndAtOnceWhenInstant)
{
    // The targets are the two children; the image on the button's own object is left out on
    // purpose, so that it can be checked as untinted.
    button.TargetGraphics = {&icon, &caption};
    EXPECT_TRUE(button.HasGraphics());
    events.ProcessPointer({150, 120}, true);
    runtime.Step(Frame);
    // Halfway through the fade neither graphic has the pressed tint yet.
    runtime.Step(0.1f);
    // Red fades from 1 to 0.5, so a value clearly above 0.5 after 0.1 s of the 0.2 s fade shows
    // that it does not jump.
    EXPECT_GT(icon.GetCrossFadeColor().R, 0.5f + 1e-3f);
    // Brings the time since the half-way frame past the end of the fade.
    runtime.Step(0.15f);
    ExpectColor(icon.GetCrossFadeColor(), {0.5f, 0.25f, 0.0f, 0.75f});
    ExpectColor(caption.GetCrossFadeColor(), {0.5f, 0.25f, 0.0f, 0.75f});
    // The button's own graphic is no longer tinted.
    ExpectColor(frame.GetCrossFadeColor(), Engine::Color::White());

    button.SetInteractable(false);
    runtime.Step(0.25f);
    ExpectColor(icon.GetCrossFadeColor(), {0.1f, 0.2f, 0.3f, 0.4f});
    // A value that names no state shows opaque white.
    button.DoStateTransition(static_cast<ESelectionState>(42), true);
    ExpectColor(caption.GetCrossFadeColor(), Engine::Color::White());
    ExpectColor(icon.GetCrossFadeColor(), Engine::Color::White());
}

TEST_F(MultiImageButtonTest, WithoutTargetGraphicsNothingChangesColour)
{
    // The pointer press and the disabling below still run their transitions, with no image to
    // tint.
    EXPECT_FALSE(button.HasGraphics());
    events.ProcessPointer({150, 120}, true);
    runtime.Step(Frame);
    runtime.Step(0.5f);
    button.SetInteractable(false);
    for (const Engine::UI::Image* image : {&frame, &icon, &caption})
    {
        ExpectColor(image->GetCrossFadeColor(), Engine::Color::White());
    }
}

// The audio fixture's root services, with the interface sounds on top.
class UIBaseButtonTest : public Core::Audio::Testing::AudioFixture
{
protected:
    UIBaseButtonTest()
    {
        Engine::DI::ContainerBuilder builder;
        // The interface sounds need the audio service, so it is registered in the scope before
        // they are installed.
        builder.RegisterInstance(audio);
        Services::UIAudioService::Install(builder, {Clip("click", 0.2f), Clip("chime", 0.2f)});
        uiScope = builder.Build();
    }

    // Counts sources and not calls, so two clicks that overlap have to play on two sources to give
    // 2. The clip is tested for null before its name is read, since a source may have none.
    int PlayingClicks()
    {
        int playing = 0;
        for (auto* source : runtime.GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>(true))
        {
            playing +=
                source->IsPlaying() && source->GetClip() != nullptr && source->GetClip()->Name == "click";
        }
        return playing;
    }

    std::shared_ptr<Engine::DI::IObjectResolver> uiScope;
};

TEST_F(UIBaseButtonTest, EveryClickPlaysTheInterfaceClickUntilTheButtonIsDestroyed)
{
    auto& button = runtime.GetSceneManager().CreateObject("ok-btn").AddComponent<UIBaseButton>();
    // The button was added straight to an object, so its services are injected by hand before the
    // first click.
    uiScope->Inject(button);
    button.OnClick().Invoke();
    button.OnClick().Invoke();
    runtime.Step(Frame);
    EXPECT_EQ(PlayingClicks(), 2);

    // Every listener goes with the button, not only the sound.
    button.OnClick().AddListener([] {});
    // Keeps the button's memory alive past its destruction; without it the listener count below
    // would be read from a dead object.
    const auto held = button.shared_from_this();
    Engine::Destroy(button.GetSceneObject());
    runtime.Step(Frame);
    EXPECT_EQ(button.OnClick().GetListenerCount(), 0);
}

}  // namespace
}  // namespace Quorvane::UI::Common
