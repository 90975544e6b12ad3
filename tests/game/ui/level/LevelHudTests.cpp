/*
 * Takes the tap bubbles of a level through creation, clicks, flight and removal, using the service
 * that a complete level scope resolves. The fixture builds that scope and loads one icon before a
 * test body runs, and the tests then advance flights by stepping the bed frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/TaskState.h"
#include "framework/core/PerformOnDispose.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/scenes/RuntimeResourcesService.h"
#include "game/ui/level/UITapObjectService.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using UI::CoreGame::UITapObjectService;

// The level's bubbles, each showing the shipped time icon.
class UITapObjectServiceTest : public ::testing::Test
{
protected:
    UITapObjectServiceTest()
    {
        _bed.BuildLevel();
        _bubbles = _bed.Level->Resolve<UITapObjectService>();
        auto icon = _bed.Root->Resolve<Services::RuntimeResourcesService>()->LoadTapIcon("time", {});
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here and the first test checks the icon for null.
        EXPECT_TRUE(_bed.StepUntil([&] { return icon.IsCompleted(); }));
        _icon = icon.GetResult();
    }

    // Declared first and so destroyed last: the service and icon handles are let go before the bed
    // disposes its level.
    LevelInterfaceBed _bed;
    std::shared_ptr<UITapObjectService> _bubbles;
    Services::RuntimeResourcesService::SpriteHandle _icon;
};

TEST_F(UITapObjectServiceTest, ABubbleShowsItsIconWhereItWasAskedForAndTellsEachClick)
{
    ASSERT_NE(_icon, nullptr);
    const auto bubble = _bubbles->Create({2.0f, 3.0f, 0.0f}, _icon->Object());
    Engine::SceneObject& view = *bubble->GetView();
    EXPECT_EQ(view.GetName(), "tap-object");
    EXPECT_EQ(view.GetParent(), nullptr);
    EXPECT_EQ(view.GetTransform().GetPosition(), Engine::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(view.GetComponent<Engine::SpriteRenderer>()->GetSprite(), _icon->Object());
    EXPECT_EQ(bubble->GetIcon(), _icon->Object());
    EXPECT_EQ(_bubbles->GetBubbles().size(), 1u);

    int clicks = 0;
    Engine::CompositeDisposable listening;
    listening.Add(SceneObjectExtensions::OnClick(view).Subscribe([&](const Engine::Unit&) { ++clicks; }));
    view.GetComponent<Core::Extensions::InputServiceClickListener>()->ProcessClick();
    view.GetComponent<Core::Extensions::InputServiceClickListener>()->ProcessClick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITapObjectServiceTest, AFlightEndsAfterHalfASecondAtItsPointAndARemovalEndsItAndReleasesTheBubble)
{
    const auto bubble = _bubbles->Create({0.0f, 0.0f, 0.0f}, _icon->Object());
    auto flight = bubble->FlyTo({4.0f, -1.0f, 0.0f});
    // 0.5 s are 30 frames of 1/60 s.
    _bed.Step(29);
    EXPECT_FALSE(flight.IsCompleted());
    // 29 frames are about 0.483 s, still short of the end; 31 are about 0.517 s, which leaves one
    // frame of slack for rounding.
    _bed.Step(2);
    ASSERT_EQ(flight.Status(), Engine::ETaskStatus::Succeeded);
    EXPECT_EQ(bubble->GetView()->GetTransform().GetPosition(), Engine::Vector3(4.0f, -1.0f, 0.0f));

    bool released = false;
    bubble->RegisterDisposableOnDespawn(std::make_shared<Core::PerformOnDispose>([&] { released = true; }));
    auto interrupted = bubble->FlyTo({9.0f, 9.0f, 0.0f});
    // A third of the flight's 30 frames, so the removal meets it under way.
    _bed.Step(10);
    _bubbles->Remove(*bubble);
    EXPECT_TRUE(released);
    // The test's own pointer keeps the bubble object alive after its removal, so it can still be
    // questioned and passed to Remove again.
    EXPECT_FALSE(bubble->GetView());
    EXPECT_TRUE(_bubbles->GetBubbles().empty());
    // The cancelled status is read only after one more frame, so it need not show within Remove
    // itself.
    _bed.Step();
    EXPECT_EQ(interrupted.Status(), Engine::ETaskStatus::Canceled);
    // Removing it again changes nothing.
    _bubbles->Remove(*bubble);
}

}  // namespace
}  // namespace Quorvane::Testing
