/*
 * Checks the goals panel by what its slots display. A test adds goals under a level object, Start
 * builds the level with the panel over the bed's layout, and Shown turns each slot into a short
 * string that is compared after every completion. Start also collects the slot views, so Shown
 * returns an empty list before it has run. The last test needs no level: it drives a single slot
 * controller on a view assembled by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/SceneAutoInjector.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/ObjectService.h"
#include "game/level/Goal.h"
#include "game/level/GoalService.h"
#include "game/ui/level/GoalSlotController.h"
#include "game/ui/level/UIGoalPanel.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/ui/level/LevelOverlayBed.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using Services::Goal;
using UI::CoreGame::UIGoalPanel;

// The goals panel over the test layout's three goal slots, in a level whose goals the test adds.
class UIGoalPanelTest : public ::testing::Test
{
protected:
    // The icon the test layout's goal slots show.
    static constexpr std::string_view TemplateIcon = "Assets/Game/Packs/RuntimeResources/Tap/time.png";

    // Adds `count` goals of type `id` under the level, the first showing `icon` when one is given.
    std::vector<Goal*> AddGoals(const std::string& id, int count, bool withIcon = false)
    {
        std::vector<Goal*> goals;
        for (int i = 0; i < count; ++i)
        {
            // Child names are numbered, so three "tree" goals sit on tree0, tree1 and tree2, while
            // all share the id "tree" that groups them into one slot.
            Goal& goal = _level.CreateChild(id + std::to_string(i)).AddComponent<Goal>();
            goal.Id = id;
            goals.push_back(&goal);
        }
        // Asking for an icon needs a count of at least one, since the first goal receives it. The
        // sprite is named after the id, which lets Shown print the type it belongs to.
        if (withIcon)
        {
            Engine::Sprite::Settings named;
            named.Name = id;
            goals.front()->Icon =
                Engine::Content::AssetRef<Engine::Sprite>(id, std::make_shared<Engine::Sprite>(named));
        }
        return goals;
    }

    void Start()
    {
        _bed.BuildLevel(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                Services::CoreGameAudioService::Install(builder, {});
                Entities::ObjectService::Install(builder);
                // The injector is given the object that AddGoals hangs the goals under.
                Core::SceneAutoInjector::Install(builder, _level);
                Services::GoalService::Install(builder);
                UIGoalPanel::Install(builder);
            });
        _views = SceneObjectExtensions::Q(_bed.Layout->GetSceneObject(), UIGoalPanel::SlotName);
        // The expected strings below assume three slots. This assertion form can stand only in a
        // function returning void.
        ASSERT_EQ(_views.size(), 3u);
    }

    // Per slot: "hidden", or the count (or "check") and the icon's name ("template" for the
    // layout's own icon).
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (Engine::SceneObject* view : _views)
        {
            if (!view->IsActiveSelf())
            {
                shown.emplace_back("hidden");
                continue;
            }
            const auto* text = SceneObjectExtensions::Q1<Engine::UI::TextLabel>(*view, "text");
            const bool checked = SceneObjectExtensions::Q1(*view, "check")->IsActiveSelf();
            // The count and the check mark exclude each other: in a visible slot exactly one of
            // them is active.
            EXPECT_NE(text->GetSceneObject().IsActiveSelf(), checked);
            const auto& icon = SceneObjectExtensions::Q1<Engine::UI::Image>(*view, "icon")->GetSprite();
            // Three open trees with their own icon read "3 tree"; one rock with the layout's icon
            // reads "1 template". A finished type reads "check" in place of the number.
            shown.push_back((checked ? std::string("check") : text->GetText()) + " " +
                            (icon->GetName() == TemplateIcon ? std::string("template") : icon->GetName()));
        }
        return shown;
    }

    LevelOverlayBed _bed;
    // Declared after the bed because its initialiser uses the bed's runtime, and members are
    // initialised in declaration order.
    Engine::SceneObject& _level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    std::vector<Engine::SceneObject*> _views;
};

TEST_F(UIGoalPanelTest, ShowsEachTypesOpenGoalsWithItsIconAndTheCheckOnceNoneIsLeft)
{
    const std::vector<Goal*> trees = AddGoals("tree", 3, true);
    const std::vector<Goal*> rocks = AddGoals("rock", 1);
    Start();
    // The rock's goal has no icon: its slot keeps the layout's; the spare slot is hidden.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3 tree", "1 template", "hidden"}));

    // The middle goal goes first: the number depends on how many goals are open, not on which.
    trees[1]->SetCompleted();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2 tree", "1 template", "hidden"}));
    rocks[0]->SetCompleted();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2 tree", "check template", "hidden"}));
    // This is the goal that carries the icon. The slot still shows "tree" after its completion, so
    // the icon does not depend on that goal staying open.
    trees[0]->SetCompleted();
    trees[2]->SetCompleted();
    // The last goal ends the goals' stream as well; the panel takes that quietly.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"check tree", "check template", "hidden"}));
}

TEST_F(UIGoalPanelTest, TypesBeyondTheLastSlotAreNotShownAndTheirCompletionsChangeNothing)
{
    AddGoals("field", 1, true);
    AddGoals("well", 2, true);
    AddGoals("tree", 1, true);
    // The fourth type for three slots. Slots are filled in the order in which the types were
    // added, so the bridges are left over.
    const std::vector<Goal*> bridges = AddGoals("bridge", 2, true);
    Start();
    const std::vector<std::string> first{"1 field", "2 well", "1 tree"};
    EXPECT_EQ(Shown(), first);
    bridges[0]->SetCompleted();
    // Now the whole type is finished, yet no slot switches to a check mark.
    bridges[1]->SetCompleted();
    EXPECT_EQ(Shown(), first);
}

TEST(GoalSlotControllerTest, SetsTheCountTheCompletedMarkTheIconAndTheViewItFinds)
{
    GameBed bed;
    Engine::SceneObject& view = bed.Runtime.GetSceneManager().CreateObject("goal-slot");
    auto& icon = view.AddComponent<Engine::UI::Image>();
    auto& count = view.CreateChild("count").AddComponent<Engine::UI::TextLabel>();
    Engine::SceneObject& completed = view.CreateChild("completed");
    // The controller receives nothing but the view, so it has to find the image, the label and the
    // completed mark there itself.
    UI::CoreGame::GoalSlotController slot(view);

    const auto sprite = std::make_shared<Engine::Sprite>(Engine::Sprite::Settings{});
    slot.SetText("1/2");
    slot.SetIcon(sprite);
    slot.SetCompleted(false);
    EXPECT_EQ(count.GetText(), "1/2");
    EXPECT_EQ(icon.GetSprite(), sprite);
    EXPECT_FALSE(completed.IsActiveSelf());
    slot.SetCompleted(true);
    // Hiding the view leaves the mark's own flag set, as the active flag read below is each
    // object's own and not its parent's.
    slot.Toggle(false);
    EXPECT_TRUE(completed.IsActiveSelf());
    EXPECT_FALSE(view.IsActiveSelf());
}

}  // namespace
}  // namespace Quorvane::Testing
