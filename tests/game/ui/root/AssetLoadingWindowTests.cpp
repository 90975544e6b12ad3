/*
 * Exercises the window that follows a download, from its progress display to the callback it runs
 * as it closes. A test starts a download on the bed's asset system, wraps the resulting task in
 * window arguments and steps frames until the task reaches the wanted state. The callbacks write
 * their names into one journal, which shows both which of them ran and how often. Closing is
 * spread over frames, so the tests look at the window once when hiding starts and again after the
 * animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/AssetPreloadingTask.h"
#include "game/ui/common/ValueHolderInt.h"
#include "game/ui/root/AssetLoadingWindow.h"
#include "tests/game/ui/root/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::AssetPreloadingTask;
using EStatus = AssetPreloadingTask::EStatus;
using UI::AssetLoadingWindow;

class AssetLoadingWindowTest : public ::testing::Test
{
protected:
    AssetLoadingWindowTest()
    {
        // Both setup calls wait for content under a StepUntil limit of 10, so they run before
        // downloads are slowed to 250 frames.
        _bed.StartLocalization();
        _bed.BuildRoot();
        // 250 frames a download: the progress moves by 0.004 a frame.
        _bed.Assets->Faults().OperationFrames = 250;
    }

    std::shared_ptr<AssetPreloadingTask> StartDownload()
    {
        return AssetPreloadingTask::Start(_bed.Assets->DownloadDependenciesAsync({"Locale"}), {});
    }

    void StepUntil(const std::function<bool()>& done)
    {
        // The 300 steps leave room for a whole 250-frame download. A failed ASSERT returns from
        // this helper alone, so the calling test still runs on.
        for (int i = 0; i < 300 && !done(); ++i)
        {
            _bed.Step();
        }
        ASSERT_TRUE(done());
    }

    AssetLoadingWindow::Arguments Journaled(std::shared_ptr<AssetPreloadingTask> task)
    {
        return {
            .Task = std::move(task),
            .Text = "ui.download.location",
            .CloseAction = [this] { _actions.push_back("close"); },
            .SuccessAction = [this] { _actions.push_back("success"); },
            .FailedAction = [this] { _actions.push_back("failed"); },
        };
    }

    Engine::Ref<AssetLoadingWindow> Open(AssetLoadingWindow::Arguments args)
    {
        auto showing = _bed.Windows->Show<AssetLoadingWindow>(std::move(args));
        // The window is taken from the manager right after Show, before the opening has finished.
        // The 11 frames of 0.05 s, 0.55 s in all, then cover the opening animation.
        const Engine::Ref<AssetLoadingWindow> window = _bed.Windows->TryGetWindow<AssetLoadingWindow>();
        _bed.Step(11);
        EXPECT_TRUE(showing.IsCompleted());
        return window;
    }

    WindowsBed _bed;
    std::vector<std::string> _actions;
};

TEST_F(AssetLoadingWindowTest, ShowsTheProgressAsAWholePercentAndAFillThenClosesOnCompletionOnce)
{
    const auto task = StartDownload();
    const auto window = Open(Journaled(task));
    ASSERT_TRUE(window);
    EXPECT_EQ(WindowsBed::Part<Engine::Localization::LocalizedText>(*window, "content-txt").GetEntry().Key,
              "ui.download.location");
    auto& holder = *window->GetSceneObject().GetComponentInChildren<UI::ValueHolderInt>(true);
    auto& fill = WindowsBed::Part<Engine::UI::Image>(*window, "progress-bar-fill");
    auto& text = WindowsBed::Part<Engine::UI::TextLabel>(*window, "progress-text");

    // At 0.004 a frame this stops after 114 frames, as 114 * 0.004 = 0.456. The percent is cut,
    // not rounded, so 45.6 shows as 45, while the fill keeps the full fraction.
    StepUntil([&] { return task->Progress().Value() >= 0.456f; });
    EXPECT_FLOAT_EQ(task->Progress().Value(), 0.456f);
    EXPECT_EQ(holder.Value, 45);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.456f);
    EXPECT_EQ(text.GetText(), "45%");
    EXPECT_TRUE(_actions.empty());

    StepUntil([&] { return task->Status().Value() == EStatus::Completed; });
    // Hiding starts in the same step that completes the download, and the callback has already run
    // by then. The second look at the journal, after the window is gone, proves that the closing
    // does not run it again.
    EXPECT_TRUE(window->IsHiding());
    EXPECT_EQ(_actions, (std::vector<std::string>{"success"}));
    _bed.Step(5);
    EXPECT_FALSE(window);
    EXPECT_EQ(_actions, (std::vector<std::string>{"success"}));
}

TEST_F(AssetLoadingWindowTest, ADownloadThatAlreadyEndedClosesTheWindowAtOnceWithItsAction)
{
    struct Case
    {
        bool Fail;
        const char* Action;
    };
    for (const Case& c : {Case{false, "success"}, Case{true, "failed"}})
    {
        SCOPED_TRACE(c.Action);
        // The fixture is shared by both cases, so the journal is emptied and the fault is set
        // before the download starts.
        _actions.clear();
        _bed.Assets->Faults().FailDownloads = c.Fail;
        const auto task = StartDownload();
        StepUntil([&] { return task->Status().Value() != EStatus::Loading; });

        auto showing = _bed.Windows->Show<AssetLoadingWindow>(Journaled(task));
        // No frame passes between Show and this check: the window must notice the ended task while
        // it opens and run the matching callback at once. The 11 frames afterwards let the showing
        // task finish too.
        EXPECT_TRUE(_bed.Windows->TryGetWindow<AssetLoadingWindow>()->IsHiding());
        EXPECT_EQ(_actions, (std::vector<std::string>{c.Action}));
        _bed.Step(11);
        EXPECT_TRUE(showing.IsCompleted());
        EXPECT_FALSE(_bed.Windows->IsShowAnything());
        EXPECT_EQ(_actions, (std::vector<std::string>{c.Action}));
    }
}

TEST_F(AssetLoadingWindowTest, TheCloseButtonRunsCloseActionAndLeavesTheDownloadRunning)
{
    const auto task = StartDownload();
    const auto window = Open(Journaled(task));
    WindowsBed::Click(WindowsBed::Part<Engine::UI::Button>(*window, "btn-close"));
    // The second tap arrives while the window is already hiding and must not add another "close".
    WindowsBed::Click(WindowsBed::Part<Engine::UI::Button>(*window, "btn-close"));
    EXPECT_EQ(_actions, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(window->IsHiding());

    // The task reaches Completed although its window has gone, and the unchanged journal shows
    // that a closed window no longer reacts to it.
    StepUntil([&] { return task->Status().Value() == EStatus::Completed; });
    EXPECT_FALSE(window);
    EXPECT_EQ(_actions, (std::vector<std::string>{"close"}));
}

TEST_F(AssetLoadingWindowTest, AWindowWithoutATaskDoesNotOpen)
{
    EXPECT_THROW((void)_bed.Windows->Show<AssetLoadingWindow>({.Text = "ui.download.location"}),
                 Engine::ArgumentNullException);
    EXPECT_FALSE(_bed.Windows->IsShowAnything());
}

}  // namespace
}  // namespace Quorvane::Testing
