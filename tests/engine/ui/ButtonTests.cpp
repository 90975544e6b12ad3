/*
 * Drives a button with simulated pointer input and checks when it clicks and how it shows its
 * state. Pointer positions go through the shared event system, which turns presses, releases and
 * moves into clicks, drags and selection changes on the button; the tests then read the recorded
 * clicks, the selection state and the image's tint. Colour fades advance with the stepped runtime,
 * so a test must step time before it expects a new colour.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace Engine::UI
{
namespace
{

using Testing::ExpectColor;

// A button on an overlay canvas covering (100, 100) to (200, 150), with a group on its window.
class ButtonTest : public Testing::UIFixture
{
protected:
    // Members are built in declaration order and each initializer uses the ones above it: the
    // group and the image need the window, and the button needs the image's object.
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject& window = MakeRect(canvas.GetSceneObject(), "window", {0, 0, 1000, 500}).GetSceneObject();
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    Image& image = MakeImage(window, "btn-close", {100, 100, 100, 50});
    Button& button = image.GetSceneObject().AddComponent<Button>();
    std::vector<std::string> clicks;

    // On lies inside the button's rectangle (x 100 to 200, y 100 to 150); Off lies outside it but
    // still within the window.
    static constexpr Vector2 On{150, 120};
    static constexpr Vector2 Off{500, 400};
};

TEST_F(ButtonTest, ClickListenersAreAddedRemovedAndSkippedWhenNotInteractable)
{
    // Declared before the second listener because that lambda captures it by reference. The real
    // id is assigned only after the third listener is added, and the lambda reads it at click
    // time.
    ListenerId dropped = 0;
    const ListenerId first = button.OnClick().AddListener([&] { clicks.push_back("first"); });
    button.OnClick().AddListener(
        [&]
        {
            clicks.push_back("second");
            // Removed during the click it would have been called in.
            button.OnClick().RemoveListener(dropped);
        });
    dropped = button.OnClick().AddListener([&] { clicks.push_back("dropped"); });

    Tap(On);
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));

    button.OnClick().RemoveListener(first);
    // The tap on the button adds one more "second" and the tap beside it adds nothing. The second
    // listener also removes the dropped id again here, so removing an id that is already gone has
    // to be harmless.
    Tap(On);
    Tap(Off);
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second", "second"}));

    clicks.clear();
    // Three separate switches can silence the button: its own interactable flag, its group's flag
    // and its enabled state. Each is turned back on before the next is turned off, so each tap
    // tests a single one.
    button.SetInteractable(false);
    Tap(On);
    button.SetInteractable(true);
    group.SetInteractable(false);
    Tap(On);
    group.SetInteractable(true);
    button.SetEnabled(false);
    Tap(On);
    EXPECT_TRUE(clicks.empty());

    button.SetEnabled(true);
    button.OnClick().RemoveAllListeners();
    EXPECT_EQ(button.OnClick().GetListenerCount(), 0);
    EXPECT_THROW(button.OnClick().AddListener(nullptr), ArgumentNullException);
}

TEST_F(ButtonTest, AClickNeedsTheReleaseOnTheButtonAndNoDrag)
{
    button.OnClick().AddListener([&] { clicks.push_back("click"); });
    // A scroll view behind the button would take drags; here a drag handler on the window does.
    struct DragSink final : Component, IDragHandler
    {
        void OnDrag(const PointerEventData&) override { ++Drags; }
        int Drags = 0;
    };
    // The sink sits on the button's parent object, so a drag that starts over the button has a
    // handler further up the hierarchy.
    auto& sink = window.AddComponent<DragSink>();

    events.ProcessPointer(On, true);
    events.ProcessPointer(Off, false);
    EXPECT_TRUE(clicks.empty());

    // Pressed off the button and released on it.
    events.ProcessPointer(Off, true);
    events.ProcessPointer(On, false);
    EXPECT_TRUE(clicks.empty());

    events.ProcessPointer(On, true);
    events.ProcessPointer(On + Vector2(20, 0), true);
    // The release is back over the button, so only the drag begun by the 20-pixel move can rule
    // out the click.
    events.ProcessPointer(On, false);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(sink.Drags, 1);

    // Within the drag threshold a wobble is still a click.
    events.ProcessPointer(On, true);
    events.ProcessPointer(On + Vector2(5, 0), true);
    events.ProcessPointer(On, false);
    // One entry after four gestures: the first three left nothing behind, and the 5-pixel move did
    // not start a drag.
    EXPECT_EQ(clicks, (std::vector<std::string>{"click"}));
}

TEST_F(ButtonTest, SelectionStatesFadeTheTargetGraphicToTheirColours)
{
    ColorBlock colors;
    colors.NormalColor = {1, 1, 1, 1};
    colors.HighlightedColor = {1, 0, 0, 1};
    colors.PressedColor = {0, 1, 0, 1};
    colors.SelectedColor = {0, 0, 1, 1};
    colors.DisabledColor = {0, 0, 0, 0.5f};
    colors.FadeDuration = 0.1f;
    button.SetColors(colors);
    image.SetColor({0.5f, 0.5f, 0.5f, 1});
    ASSERT_EQ(button.GetTargetGraphic(), &image);

    events.ProcessPointer(On, false);
    EXPECT_EQ(button.GetCurrentSelectionState(), ESelectionState::Highlighted);
    ExpectColor(image.GetCrossFadeColor(), colors.NormalColor);
    // Half of the 0.1 second fade, so the tint is midway from white to red: green and blue have
    // gone from 1 to 0.5.
    runtime.Step(0.05f);
    ExpectColor(image.GetCrossFadeColor(), {1, 0.5f, 0.5f, 1});
    runtime.Step(0.05f);
    ExpectColor(image.GetCrossFadeColor(), colors.HighlightedColor);
    // The tint multiplies the image's own colour instead of replacing it: grey 0.5 times red (1,
    // 0, 0) gives (0.5, 0, 0).
    ExpectColor(image.GetDisplayedColor(), {0.5f, 0, 0, 1});

    struct Step
    {
        bool Pressed;
        Vector2 Position;
        ESelectionState State;
    };
    // The press selects the button; the selection outlasts the release and goes with a press
    // elsewhere.
    for (const Step step :
         {Step{true, On, ESelectionState::Pressed}, Step{false, On, ESelectionState::Selected},
          Step{false, Off, ESelectionState::Selected}, Step{true, Off, ESelectionState::Normal},
          Step{false, On, ESelectionState::Highlighted}})
    {
        events.ProcessPointer(step.Position, step.Pressed);
        // Runs a whole fade duration, so the tint has arrived before it is compared and the next
        // step starts from a settled colour.
        runtime.Step(0.1f);
        EXPECT_EQ(button.GetCurrentSelectionState(), step.State);
        ExpectColor(image.GetCrossFadeColor(), colors.ColorFor(step.State));
    }

    group.SetAlpha(0.5f);
    // No pointer event follows: the group's change alone has to disable the button at once, while
    // the colour still needs the fade. The disabled alpha 0.5 times the group alpha 0.5 gives
    // 0.25.
    group.SetInteractable(false);
    EXPECT_EQ(button.GetCurrentSelectionState(), ESelectionState::Disabled);
    runtime.Step(0.1f);
    ExpectColor(image.GetDisplayedColor(), {0, 0, 0, 0.25f});
}

TEST_F(ButtonTest, DerivedButtonsShowStatesTheirOwnWay)
{
    struct RecordingButton final : Button
    {
        std::vector<std::pair<ESelectionState, bool>> Transitions;

    protected:
        // Replaces the base behaviour without calling it, so each requested transition is recorded
        // and no tint is applied.
        void DoStateTransition(ESelectionState state, bool instant) override
        {
            Transitions.emplace_back(state, instant);
        }
    };
    auto& other =
        MakeImage(window, "btn-ok", {300, 100, 100, 50}).GetSceneObject().AddComponent<RecordingButton>();
    other.OnClick().AddListener([&] { clicks.push_back("ok"); });

    Tap({350, 120});
    other.GetSceneObject().SetActive(false);
    // The first entry comes from adding the button and the last from deactivating its object, and
    // both are instant. The four between come from the tap, where the press selects the button
    // before showing it pressed and the release leaves it selected.
    const std::vector<std::pair<ESelectionState, bool>> expected{
        {ESelectionState::Normal, true},    {ESelectionState::Highlighted, false},
        {ESelectionState::Selected, false}, {ESelectionState::Pressed, false},
        {ESelectionState::Selected, false}, {ESelectionState::Normal, true}};
    EXPECT_EQ(other.Transitions, expected);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

}  // namespace
}  // namespace Engine::UI
