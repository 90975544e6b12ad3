/*
 * Exercises the question dialogue: its texts, its three buttons and the handlers behind them. The
 * fixture opens the dialogue through the root window manager and waits out the opening, after
 * which tests tap buttons by name and compare the journal of answers. The first tap decides the
 * answer and starts the hiding, and later taps are ignored while the closing animation runs.
 * Because of that rule the journal also reveals taps that should have had no effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/root/SimpleDialogueWindow.h"
#include "tests/game/ui/root/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Engine::Localization::LocalizedText;
using UI::SimpleDialogueWindow;

class SimpleDialogueWindowTest : public ::testing::Test
{
protected:
    SimpleDialogueWindowTest()
    {
        _bed.StartLocalization();
        _bed.BuildRoot();
    }

    // Opens the dialogue and waits until it is fully shown.
    Engine::Ref<SimpleDialogueWindow> Open(SimpleDialogueWindow::Arguments args)
    {
        auto showing = _bed.Windows->Show<SimpleDialogueWindow>(std::move(args));
        // Eleven frames of 0.05 s make 0.55 s, enough for the opening animation to end and the
        // showing task to complete.
        _bed.Step(11);
        EXPECT_TRUE(showing.IsCompleted());
        return showing.GetResult();
    }

    // Waits out the closing animation.
    void Close() { _bed.Step(5); }

    Engine::UI::Button& Button(const Engine::Ref<SimpleDialogueWindow>& window, const std::string& name)
    {
        return WindowsBed::Part<Engine::UI::Button>(*window, name);
    }

    // Reads the localization key behind a text, which does not change with the locale; Label reads
    // the words shown for the selected one.
    static std::string Key(const Engine::Ref<SimpleDialogueWindow>& window, const std::string& name)
    {
        return WindowsBed::Part<LocalizedText>(*window, name).GetEntry().Key;
    }
    static std::string Label(const Engine::Ref<SimpleDialogueWindow>& window, const std::string& name)
    {
        return WindowsBed::Part<Engine::UI::TextLabel>(*window, name).GetText();
    }

    // One bed serves a whole test, so a test that opens several dialogues has to close each before
    // the next.
    WindowsBed _bed;
    std::vector<std::string> _answers;
};

TEST_F(SimpleDialogueWindowTest, OnlyAContentKeyShowsTheDefaultKeysAndAnyButtonSimplyCloses)
{
    // The dialogue is opened anew for each button, as a single tap uses it up.
    for (const char* buttonName : {"close-btn", "ok-btn", "cancel-btn"})
    {
        SCOPED_TRACE(buttonName);
        // No handlers are given, so the taps below also prove that an empty handler is no obstacle
        // to closing.
        const auto window = Open({.ContentKey = "ui.dialogue.exit_content"});
        EXPECT_EQ(Key(window, "header-txt"), "ui.dialogue.areyousure");
        EXPECT_EQ(Key(window, "content-txt"), "ui.dialogue.exit_content");
        EXPECT_EQ(Key(window, "ok-txt"), "ui.button.ok");
        EXPECT_EQ(Key(window, "cancel-txt"), "ui.button.cancel");
        EXPECT_EQ(Label(window, "header-txt"), "Are you sure?");
        EXPECT_EQ(Label(window, "cancel-txt"), "Cancel");
        EXPECT_TRUE(Button(window, "ok-btn").GetSceneObject().IsActiveInHierarchy());
        EXPECT_TRUE(Button(window, "cancel-btn").GetSceneObject().IsActiveInHierarchy());

        WindowsBed::Click(Button(window, buttonName));
        // Hiding starts within the tap itself, but the object lives on until the closing frames
        // have run.
        EXPECT_TRUE(window->IsHiding());
        Close();
        EXPECT_FALSE(window);
        EXPECT_FALSE(_bed.Windows->IsShowAnything());
    }
}

TEST_F(SimpleDialogueWindowTest, TheFirstButtonPressedWinsAndItsHandlerRunsOnce)
{
    // Designated initializers must follow the order in which Arguments declares its members, or
    // this does not compile.
    SimpleDialogueWindow::Arguments args{
        .CancelHandler = [this] { _answers.push_back("cancel"); },
        .CloseHandler = [this] { _answers.push_back("close"); },
        .ContentKey = "ui.content.nointerneterror",
        .HeaderKey = "ui.header.error",
        .OkButtonKey = "ui.button.tryagain",
        .OkHandler = [this] { _answers.push_back("ok"); },
    };
    // The opener hears the window open, not its answer.
    const auto window = Open(args);
    EXPECT_TRUE(_answers.empty());
    // The keys passed in replace the defaults, so "Try again" stands where a plain dialogue shows
    // the text of ui.button.ok.
    EXPECT_EQ(Label(window, "ok-txt"), "Try again");
    EXPECT_EQ(Label(window, "header-txt"), "Something went wrong");

    WindowsBed::Click(Button(window, "ok-btn"));
    WindowsBed::Click(Button(window, "ok-btn"));
    WindowsBed::Click(Button(window, "cancel-btn"));
    // One frame of the closing animation runs before the last tap, showing that the answer stays
    // settled in later frames too. It must stay a short step: the window has to exist for its
    // close button to be found.
    _bed.Step();
    WindowsBed::Click(Button(window, "close-btn"));
    Close();
    EXPECT_EQ(_answers, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(_bed.Windows->IsShowAnything());
}

TEST_F(SimpleDialogueWindowTest, AHiddenButtonIsDeactivatedWhileCloseStillRunsItsHandler)
{
    struct Case
    {
        const char* Hidden;
        bool OkVisible;
        bool CancelVisible;
    };
    for (const Case& c : {Case{"cancel-btn", true, false}, Case{"ok-btn", false, true}})
    {
        SCOPED_TRACE(c.Hidden);
        // Answers of the previous case would otherwise be compared again.
        _answers.clear();
        const auto window = Open({
            .CloseHandler = [this] { _answers.push_back("close"); },
            .ContentKey = "ui.error.download",
            .HeaderKey = "ui.error.title",
            .OkHandler = [this] { _answers.push_back("ok"); },
            .OkButtonVisible = c.OkVisible,
            .CancelButtonVisible = c.CancelVisible,
        });
        EXPECT_FALSE(Button(window, c.Hidden).GetSceneObject().IsActiveSelf());
        // The tap is sent straight to the inactive button and must do nothing. Had it counted, the
        // dialogue would already be closing and the close tap below would be ignored, leaving
        // "close" out of the journal. This also covers the cancel case, which has no handler to
        // record a tap.
        WindowsBed::Click(Button(window, c.Hidden));

        WindowsBed::Click(Button(window, "close-btn"));
        Close();
        EXPECT_EQ(_answers, (std::vector<std::string>{"close"}));
        EXPECT_FALSE(window);
    }
}

TEST_F(SimpleDialogueWindowTest, ATemplateWithoutItsPartsFailsTheOpeningAndLeavesNothing)
{
    // The template carries the window component and a bare "window" child, with none of the texts
    // or buttons the dialogue looks up.
    const auto partless = _bed.Capture(
        [](Engine::SceneObject& root)
        {
            root.AddComponent<SimpleDialogueWindow>();
            root.CreateChild("window");
        });
    // The template is passed explicitly in place of the shipped one. The exception comes out of
    // Show itself, and afterwards the manager must not count a window as shown.
    EXPECT_THROW(
        (void)_bed.Windows->Show<SimpleDialogueWindow>({.ContentKey = "ui.error.internet"}, *partless),
        Engine::InvalidOperationException);
    EXPECT_FALSE(_bed.Windows->IsShowAnything());
}

}  // namespace
}  // namespace Quorvane::Testing
