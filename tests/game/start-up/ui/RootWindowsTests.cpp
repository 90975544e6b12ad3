/*
 * Checks the application's root layout and the preloading lock window that opens inside it. The
 * tests build a root on a WindowsBed and show windows through its manager, which places them under
 * the layout's windows container. The layout has to outlive a scene change, and a faulty layout
 * has to stop the build.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/ui/CanvasGroup.h"
#include "game/start-up/ui/UIPreloadingLockWindow.h"
#include "tests/game/start-up/ui/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::RootLayout;
using UI::UIPreloadingLockWindow;

TEST(RootLayoutTest, OneLayoutForTheWholeApplicationKeptAcrossSceneLoadsWithItsWindowsContainer)
{
    WindowsBed bed;
    bed.BuildRoot();
    const auto layout = bed.Scope->Resolve<RootLayout>();
    EXPECT_EQ(bed.Scope->Resolve<RootLayout>(), layout);
    EXPECT_EQ(bed.Scenes().FindObjectsOfType<RootLayout>(true).size(), 1u);
    EXPECT_TRUE(layout->GetSceneObject().IsKeptAcrossSceneLoads());
    EXPECT_EQ(layout->GetWindowsContainer().GetParent(), &layout->GetSceneObject());

    // Replaces the scenes first, then opens a window, which proves that the container is still in
    // use and not merely alive.
    bed.Scenes().ReplaceAllScenes("Map");
    bed.Step();
    ASSERT_FALSE(layout->IsDestroyed());
    auto showing = bed.Windows->Show<UIPreloadingLockWindow>(Engine::Unit{});
    ASSERT_TRUE(showing.IsCompleted());
    EXPECT_EQ(showing.GetResult()->GetSceneObject().GetParent(), &layout->GetWindowsContainer());
}

TEST(RootLayoutTest, ALayoutWithoutItsWindowsContainerOrWithoutATemplateIsRefused)
{
    WindowsBed bed;
    // A template whose root has the layout component but no windows container set.
    const auto bare = bed.Capture([](Engine::SceneObject& root) { root.AddComponent<RootLayout>(); });
    EXPECT_THROW(bed.BuildRoot(bare), Engine::InvalidOperationException);
    // The failed build took its layout instance with it.
    bed.Step();
    EXPECT_TRUE(bed.Scenes().FindObjectsOfType<RootLayout>(true).empty());

    Engine::DI::ContainerBuilder builder;
    // A null template is refused at installation, before anything is built.
    EXPECT_THROW(RootLayout::Install(builder, nullptr), Engine::ArgumentNullException);
}

TEST(UIPreloadingLockWindowTest, ShowsAndHidesAtOnceWithoutAnimation)
{
    WindowsBed bed;
    bed.BuildRoot();

    auto showing = bed.Windows->Show<UIPreloadingLockWindow>(Engine::Unit{});
    ASSERT_TRUE(showing.IsCompleted());
    const Engine::Ref<UIPreloadingLockWindow> window = showing.GetResult();
    Engine::SceneObject& root = window->GetSceneObject();
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(root.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(root.FindChild("window")->GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_TRUE(bed.Windows->IsShowAnything());

    auto closing = bed.Windows->Hide<UIPreloadingLockWindow>();
    // Hiding completes within the call, with no frame stepped.
    EXPECT_TRUE(closing.IsCompleted());
    // The object can still be read through root here, although the window reference is already
    // false; it must not be read after the step below.
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_FALSE(window);
    bed.Step();
    EXPECT_FALSE(bed.Windows->IsShowAnything());
}

}  // namespace
}  // namespace Quorvane::Testing
