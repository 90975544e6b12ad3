/*
 * Checks how the loader window turns load progress into a number and when it lets itself be
 * closed. The number mixes the real progress of a shared handle with a fake progress that grows
 * with time. The fixture builds a root scope with the global context and a window manager of its
 * own. Tests then write to the handle or push tasks into the context, step frames and read what
 * the window shows. Closing needs both the handle marked done and no loading task left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/ContainerBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "framework/windows/WindowManager.h"
#include "game/common/GlobalContextService.h"
#include "game/ui/root/LoaderWindow.h"
#include "game/ui/root/RootLayout.h"
#include "tests/game/ui/root/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::SceneLoadProgress;
using UI::LoaderWindow;

constexpr const char* LoaderAddress = "UI/Windows/LoaderWindow.template";

TEST(LoaderWindowValueTest, RealProgressFillsNinetyAndTimeTheLastTenNeverMore)
{
    struct Case
    {
        float Progress;
        float Fake;
        int Shown;
    };
    // Each part is cut to a whole number before they are added: 0.333 gives 29 of 90 and 0.099
    // gives 0 of 10, so 29 is shown, where cutting the sum of 30.96 would give 30. The fake part
    // is held between 0 and 10, as the inputs 7.5 and -1 show.
    for (const Case& c :
         {Case{0.0f, 0.0f, 0}, Case{0.5f, 0.25f, 47}, Case{0.333f, 0.099f, 29}, Case{0.999f, 0.999f, 98},
          Case{1.0f, 1.0f, 100}, Case{1.0f, 7.5f, 100}, Case{0.2f, -1.0f, 18}})
    {
        EXPECT_EQ(LoaderWindow::DisplayedValue(c.Progress, c.Fake), c.Shown) << c.Progress << " " << c.Fake;
    }
}

// The shipped loader window template opened by a window manager of a root scope with the global
// context, under the shipped strings. Frames are 0.5 s, so the fake progress grows by 0.025 a
// frame.
class LoaderWindowTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 0.5f;

    LoaderWindowTest()
    {
        bed.StartLocalization();
        // The context is registered in the same scope the window manager gets, so a task pushed
        // through `context` is one the window waits for.
        bed.BuildRoot(nullptr, [](Engine::DI::ContainerBuilder& builder)
                      { Services::GlobalContextService::Install(builder); });
        context = bed.Scope->Resolve<Services::GlobalContextService>();
        _windows = std::make_unique<Core::UI::WindowManager>(
            std::vector<Core::UI::WindowManager::TemplatePtr>{bed.LoadTemplate(LoaderAddress)},
            bed.Scope->Resolve<UI::RootLayout>()->GetWindowsContainer(), *bed.Scope);
    }

    Engine::Ref<LoaderWindow> Open()
    {
        // No frame is stepped here: this window has to be fully open when Show returns.
        auto showing = _windows->Show<LoaderWindow>(LoaderWindow::Arguments{handle});
        EXPECT_TRUE(showing.IsCompleted());
        return showing.GetResult();
    }

    // Goes to the runtime directly because these tests choose their own frame length instead of
    // the bed's 0.05 s.
    void Step(float seconds, int frames = 1) { bed.Runtime.Step(seconds, frames); }

    static int Shown(const LoaderWindow& window)
    {
        return Core::Extensions::SceneObjectExtensions::Q1<UI::ValueHolderInt>(window.GetSceneObject())
            ->Value;
    }
    static std::string Text(const LoaderWindow& window)
    {
        return WindowsBed::Part<Engine::UI::TextLabel>(window, "progress-txt").GetText();
    }

    WindowsBed bed;
    std::shared_ptr<Services::GlobalContextService> context;
    // Shared with the window through its arguments, so writing to it in a test is how a scene load
    // is played out.
    std::shared_ptr<SceneLoadProgress> handle = std::make_shared<SceneLoadProgress>();

private:
    // Declared after `bed` and therefore destroyed before it, while the scope and the container it
    // was given still exist.
    std::unique_ptr<Core::UI::WindowManager> _windows;
};

TEST_F(LoaderWindowTest, ShowsAtOnceAndDisplaysTheRealAndTheFakeProgressEveryFrame)
{
    const Engine::Ref<LoaderWindow> window = Open();
    Engine::SceneObject& root = window->GetSceneObject();
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::EffectiveAlpha(*root.FindChild("window")), 1.0f);

    // The window's first update runs in the frame after it was enabled.
    Step(Frame, 2);
    EXPECT_EQ(Shown(*window), 0);
    handle->Progress = 0.5f;
    Step(Frame, 4);  // a fake progress of 0.125 to 0.15
    // The real part is 0.5 * 90 = 45, and the fake part is 1.25 to 1.5, cut to 1.
    EXPECT_EQ(Shown(*window), 45 + 1);
    EXPECT_EQ(Text(*window), "46%");

    // Time alone never takes the value past 90 + 10.
    handle->Progress = 1.0f;
    // Sixty frames add 1.5 to the fake progress, well past its full value. The window stays open
    // at 100 because IsDone has not been set.
    Step(Frame, 60);
    EXPECT_EQ(Shown(*window), 100);
    EXPECT_EQ(Text(*window), "100%");
    EXPECT_TRUE(window);
}

TEST_F(LoaderWindowTest, StaysUpUntilTheLoadAndEveryLoadingTaskAreDoneThenFadesAndGrowsOut)
{
    const Engine::Ref<LoaderWindow> window = Open();
    Engine::SceneObject& root = window->GetSceneObject();
    Engine::SceneObject& body = *root.FindChild("window");
    Step(Frame, 2);
    handle->Progress = 0.5f;
    const auto task = context->CreateAndPushLoadingTask();
    Step(Frame, 2);
    // The handle is done, yet the pending task holds the window for three more frames. Progress
    // stays at 0.5, so closing does not depend on it reaching 1.
    handle->IsDone = true;
    Step(Frame, 3);
    EXPECT_FALSE(window->IsHiding());

    task->Complete();
    // This frame's update still finds the finished task, which the context's tick drops after it.
    Step(0.1f);
    EXPECT_FALSE(window->IsHiding());
    Step(0.1f);
    ASSERT_TRUE(window->IsHiding());

    // Shorter frames of 0.1 s catch the closing animation halfway: the root fades while the body
    // keeps its own alpha and grows.
    Step(0.1f);
    const float alpha = root.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_FLOAT_EQ(body.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_GT(body.GetTransform().GetLocalScale().X, 1.0f);
    // The fake part counts full while the window closes.
    EXPECT_EQ(Shown(*window), 45 + 10);

    Step(0.1f, 3);
    EXPECT_FALSE(window);
}

}  // namespace
}  // namespace Quorvane::Testing
