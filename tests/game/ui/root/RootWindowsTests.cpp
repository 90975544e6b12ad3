/*
 * Covers the root layout that holds the windows, two windows opened through the root manager, and
 * the texts those windows need. Most tests build a root scope on a fresh bed, open a window
 * through the bed's manager and inspect the scene objects that result. The last one needs no scope
 * and reads the string tables directly for each locale. Whether a test steps frames before its
 * checks is part of what it proves, since some windows must be ready without any.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/root/BriefingWindow.h"
#include "game/ui/root/UIPreloadingLockWindow.h"
#include "tests/game/ui/root/WindowsTestBed.h"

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
    // Resolving twice must give the same object, and the scene search confirms that no second
    // layout was created beside it.
    EXPECT_EQ(bed.Scope->Resolve<RootLayout>(), layout);
    EXPECT_EQ(bed.Scenes().FindObjectsOfType<RootLayout>(true).size(), 1u);
    EXPECT_TRUE(layout->GetSceneObject().IsKeptAcrossSceneLoads());
    EXPECT_EQ(layout->GetWindowsContainer().GetParent(), &layout->GetSceneObject());

    // After the scenes are replaced and a frame has run, the layout must still be usable: a window
    // opened now has to land in its container, not in the new scene.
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
    // This template has the layout component but no windows container below it, which makes
    // building the scope throw.
    const auto bare = bed.Capture([](Engine::SceneObject& root) { root.AddComponent<RootLayout>(); });
    EXPECT_THROW(bed.BuildRoot(bare), Engine::InvalidOperationException);
    // The failed build took its layout instance with it.
    bed.Step();
    EXPECT_TRUE(bed.Scenes().FindObjectsOfType<RootLayout>(true).empty());

    Engine::DI::ContainerBuilder builder;
    // Install is called directly because BuildRoot takes a null layout as a request for the
    // shipped one, so a null would never reach Install that way.
    EXPECT_THROW(RootLayout::Install(builder, nullptr), Engine::ArgumentNullException);
}

TEST(UIPreloadingLockWindowTest, ShowsAndHidesAtOnceWithoutAnimation)
{
    WindowsBed bed;
    bed.BuildRoot();

    auto showing = bed.Windows->Show<UIPreloadingLockWindow>(Engine::Unit{});
    // Checked without stepping a frame; an opening animation would leave the task unfinished here.
    ASSERT_TRUE(showing.IsCompleted());
    const Engine::Ref<UIPreloadingLockWindow> window = showing.GetResult();
    Engine::SceneObject& root = window->GetSceneObject();
    EXPECT_TRUE(root.IsActiveSelf());
    EXPECT_FLOAT_EQ(root.GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(root.FindChild("window")->GetComponent<Engine::UI::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_TRUE(bed.Windows->IsShowAnything());

    auto closing = bed.Windows->Hide<UIPreloadingLockWindow>();
    EXPECT_TRUE(closing.IsCompleted());
    // The plain reference is read before the next step, while the Ref already counts the window as
    // gone.
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_FALSE(window);
    bed.Step();
    EXPECT_FALSE(bed.Windows->IsShowAnything());
}

TEST(BriefingWindowTest, TheShortcutOpensTheTemplateOfItsSkinKeepingTheSkinAndTheArguments)
{
    WindowsBed bed;
    bed.BuildRoot();
    using UI::BriefingWindow;
    const Common::LevelReference level = Common::LevelReference::From("forest", 2, 4);
    for (const BriefingWindow::ESkin skin : {BriefingWindow::ESkin::Short, BriefingWindow::ESkin::Normal})
    {
        auto showing = BriefingWindow::ShowShortcut(
            *bed.Windows, skin, {.CloseAction = BriefingWindow::ECloseAction::Home, .Level = level});
        // Unlike the lock window, this one may need frames to open, so the test steps until the
        // showing task completes.
        ASSERT_TRUE(bed.StepUntil([&] { return showing.IsCompleted(); }));
        const Engine::Ref<BriefingWindow> window = showing.GetResult();
        // The object's name tells which template was opened, and GetSkin tells that the window
        // also remembers the choice. The first window is not closed before the second opens.
        EXPECT_EQ(window->GetSceneObject().GetName(),
                  skin == BriefingWindow::ESkin::Short ? "briefing-window-short" : "briefing-window");
        EXPECT_EQ(window->GetSkin(), skin);
        EXPECT_EQ(window->Args.Level, level);
        EXPECT_EQ(window->Args.CloseAction, BriefingWindow::ECloseAction::Home);
        // A callback left out of the arguments stays empty after passing through the shortcut.
        EXPECT_FALSE(window->Args.PreLevelAction);
    }
}

TEST(RootWindowsStringsTest, EveryLocaleCarriesTheTextsOfTheRootWindowsAndTheSceneLoading)
{
    WindowsBed bed;
    bed.StartLocalization();
    Engine::Localization::LocalizationSystem& strings = *bed.Localization;
    for (const char* code : {"en", "de"})
    {
        SCOPED_TRACE(code);
        // English is already selected after StartLocalization, so a false result from SelectLocale
        // is accepted as long as the wanted locale is the current one.
        ASSERT_TRUE(strings.SelectLocale(code) || strings.SelectedLocale()->Code == code);
        Engine::ScopedLogCapture log;
        for (const char* key :
             {"ui.button.ok", "ui.button.cancel", "ui.dialogue.areyousure", "ui.header.error",
              "ui.content.nointerneterror", "ui.button.tryagain", "ui.dialogue.exit_content",
              "ui.error.download", "ui.error.title", "ui.error.internet", "ui.download.location"})
        {
            // A missing key and an empty text fail alike, because value_or turns the missing one
            // into an empty string.
            EXPECT_FALSE(strings.GetLocalizedString("", key).value_or("").empty()) << key;
        }
        // German puts a space before the percent sign. The std::string makes this a comparison of
        // text; two char pointers would be compared by address.
        const std::string percent = code == std::string("de") ? "45 %" : "45%";
        for (const char* key : {"ui.download.progress", "ui.loader.progress"})
        {
            EXPECT_EQ(strings.GetLocalizedStringWith("", key, std::vector<Engine::FormatArg>{45}), percent)
                << key;
        }
        // The capture is new for each locale, so a warning counted here belongs to the lookups of
        // this locale.
        EXPECT_EQ(log->Count(Engine::ELogLevel::Warning, "translation for key"), 0);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
