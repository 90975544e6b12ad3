/*
 * Checks the level's layout object: which objects it switches as the in-game interface, where its
 * windows are placed and which templates it can open. Most tests build small layouts by hand to
 * pin one rule each, and the last one uses the layout that ships with the game. A window manager
 * is made from a layout, finds the container for its windows at construction, and creates each
 * window from the layout's template list when it is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/level/VictoryWindow.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::CoreGameWindowManager;
using UI::CoreGame::GameLayout;
using UI::CoreGame::PauseWindow;

// Writes its object's name into a shared log at each deactivation.
class DeactivationLog final : public Engine::Component
{
public:
    // Writes through Log without a check, so Log has to be set before the object is first
    // deactivated.
    void OnDisable() override { Log->push_back(GetSceneObject().GetName()); }

    // Not owned: the vector belongs to the test and must outlive the last deactivation that is
    // logged.
    std::vector<std::string>* Log = nullptr;
};

TEST(GameLayoutTest, ToggleInGameInterfaceSwitchesEveryListedObjectWhateverItsOwnFlag)
{
    LevelInterfaceBed bed;
    Engine::SceneObject& root = bed.Runtime.GetSceneManager().CreateObject("GameLayout");
    GameLayout& layout = root.AddComponent<GameLayout>();
    Engine::SceneObject& shown = root.CreateChild("goals");
    Engine::SceneObject& hidden = root.CreateChild("timer");
    Engine::SceneObject& unlisted = root.CreateChild("pause-button");
    // Starts out inactive to show that the toggle overrides an object's own flag and does not
    // restore it.
    hidden.SetActive(false);

    // An empty list switches nothing.
    layout.ToggleInGameInterface(false);
    EXPECT_TRUE(shown.IsActiveSelf());
    EXPECT_TRUE(unlisted.IsActiveSelf());

    Engine::SceneObject& gone = root.CreateChild("gone");
    layout.InGameInterface = {&shown, &hidden, &gone};
    // Leaves a destroyed object in the list, which the toggle has to skip while still switching
    // the others.
    Engine::Destroy(gone);
    layout.ToggleInGameInterface(false);
    EXPECT_FALSE(shown.IsActiveSelf());
    EXPECT_FALSE(hidden.IsActiveSelf());
    EXPECT_TRUE(unlisted.IsActiveSelf());
    layout.ToggleInGameInterface(true);
    EXPECT_TRUE(shown.IsActiveSelf());
    // Was inactive before the first toggle, and is active now all the same.
    EXPECT_TRUE(hidden.IsActiveSelf());

    // In list order, not in the order of the children.
    std::vector<std::string> log;
    // Both objects are active at this point, which the log depends on: only a change from active
    // to inactive calls OnDisable.
    for (Engine::SceneObject* object : {&shown, &hidden})
    {
        object->AddComponent<DeactivationLog>().Log = &log;
    }
    layout.InGameInterface = {&hidden, &shown};
    layout.ToggleInGameInterface(false);
    // "goals" was created first, but "timer" stands first in the list.
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "goals"}));
}

TEST(GameLayoutTest, TheWindowsOpenUnderTheFirstWindowsObjectOfTheLayoutItselfFirstInactiveIncluded)
{
    LevelInterfaceBed bed;
    Engine::SceneManager& scenes = bed.Runtime.GetSceneManager();
    const auto victory = bed.LoadTemplate("UI/Level/Windows/VictoryWindow.template");

    // Depth first: an inactive branch before the direct child counts.
    Engine::SceneObject& nested = scenes.CreateObject("GameLayout");
    // This branch comes before the direct "windows" child, so a depth-first search meets the inner
    // object first, even with its parent inactive. A search level by level would pick the direct
    // child.
    Engine::SceneObject& hud = nested.CreateChild("hud");
    Engine::SceneObject& inner = hud.CreateChild("windows");
    hud.SetActive(false);
    nested.CreateChild("windows");
    // The layout's own object comes first.
    Engine::SceneObject& itself = scenes.CreateObject("windows");
    // A decoy: the root already has the name, so its child must not be chosen.
    itself.CreateChild("windows");

    for (Engine::SceneObject* root : {&nested, &itself})
    {
        auto& layout = root->AddComponent<GameLayout>();
        layout.Windows = {GameLayout::TemplateRef("victory", victory)};
        CoreGameWindowManager windows(Shared(layout), *bed.Root);
        // The window is made at the call; its opening goes on.
        auto showing = windows.Show<UI::CoreGame::VictoryWindow>({});
        // For the nested layout the container is the one below "hud"; for the other it is the
        // layout's own object.
        const Engine::SceneObject& expected = root == &nested ? inner : itself;
        EXPECT_EQ(windows.TryGetWindow<UI::CoreGame::VictoryWindow>()->GetSceneObject().GetParent(),
                  &expected)
            << root->GetName();
    }

    auto& bare = scenes.CreateObject("GameLayout").AddComponent<GameLayout>();
    // With no "windows" object anywhere in the layout, constructing the manager already fails,
    // before a window is asked for.
    EXPECT_THROW(CoreGameWindowManager(Shared(bare), *bed.Root), Engine::InvalidOperationException);
}

TEST(GameLayoutTest, AWindowWhoseTemplateTheLayoutDoesNotListFailsItsShowLeavingNothingOpen)
{
    LevelInterfaceBed bed;
    GameLayout& layout = AddBareLevelLayout(bed.Runtime.GetSceneManager());
    // The empty reference comes first, so the search for a template has to get past an entry that
    // holds nothing.
    layout.Windows = {
        GameLayout::TemplateRef(),
        GameLayout::TemplateRef("victory", bed.LoadTemplate("UI/Level/Windows/VictoryWindow.template"))};
    CoreGameWindowManager windows(Shared(layout), *bed.Root);

    EXPECT_THROW((void)windows.Show<PauseWindow>(Engine::Unit{}), Engine::InvalidOperationException);
    // The failed call must not leave the manager believing that a window is open.
    EXPECT_FALSE(windows.IsShowAnything());
}

TEST(GameLayoutTest, TheShippedLayoutCarriesTheLevelsViewsAndOpensEachLevelWindow)
{
    LevelInterfaceBed bed;
    bed.BuildLevel();
    GameLayout& layout = *bed.Layout;
    // The level's scope has to hand out this very layout, not another instance.
    EXPECT_EQ(bed.Level->Resolve<GameLayout>().get(), &layout);
    Engine::SceneObject& container = layout.GetWindowsContainer();
    EXPECT_EQ(container.GetParent(), &layout.GetSceneObject());
    Engine::SceneObject* overlay = layout.GetSceneObject().FindChild("start-overlay");
    ASSERT_NE(overlay, nullptr);
    // The overlay ships inactive, and FindChild still returns it.
    EXPECT_FALSE(overlay->IsActiveSelf());
    ASSERT_EQ(layout.InGameInterface.size(), 1u);
    // A single entry is enough, as deactivating "hud" also takes everything below it out of the
    // scene.
    EXPECT_EQ(layout.InGameInterface.front()->GetName(), "hud");

    const auto opened = [&](const Engine::Component& window)
    { return window.GetSceneObject().GetParent() == &container; };
    EXPECT_TRUE(opened(*bed.Open<UI::CoreGame::VictoryWindow>()));
    EXPECT_TRUE(opened(*bed.Open<UI::CoreGame::ExtraTimeWindow>()));
    EXPECT_TRUE(opened(*bed.Open<UI::CoreGame::LostLifeWindow>()));
    EXPECT_TRUE(opened(*bed.Open<PauseWindow>()));
    // This window needs to know its booster, so it is shown through the manager directly. The
    // result is kept because the opening is still going on.
    auto booster = bed.Windows->Show<UI::CoreGame::ApplyBoosterWindow>(
        DataObjects::FromBalancy::BoosterType::FreezeTime);
    // Four windows opened above plus the booster's make 5: the earlier ones stay in the container,
    // and the last is there before its opening completes.
    EXPECT_EQ(container.GetChildCount(), 5);
    EXPECT_TRUE(bed.StepUntil([&] { return booster.IsCompleted(); }));
}

}  // namespace
}  // namespace Quorvane::Testing
