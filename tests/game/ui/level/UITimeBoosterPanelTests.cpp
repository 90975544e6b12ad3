#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/ui/level/UITimeBoosterPanel.h"
#include "tests/game/ui/level/LevelOverlayBed.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using DataObjects::FromBalancy::BoosterType;
using UI::CoreGame::UITimeBoosterPanel;
using Slot = std::shared_ptr<UITimeBoosterPanel::UITimeBoosterController>;

constexpr const char* MissingSlot = "Trying to delete booster from UI panel that doesn't exist: Speed";

// The panel over the bed's test layout, its boosters played by the test.
class UITimeBoosterPanelTest : public ::testing::Test
{
protected:
    UITimeBoosterPanelTest()
    {
        _bed.BuildLevel(UITimeBoosterPanel::Install);
        _panel = _bed.Level->Resolve<UITimeBoosterPanel>();
    }

    // The slot of a booster just started, once its icon has arrived.
    Slot StartAndShow(BoosterType type, float timeout)
    {
        _bed.TimeBoosters->Start(type, timeout);
        EXPECT_TRUE(_bed.StepUntil([&] { return _panel->FindSlot(type) != nullptr; }));
        return _panel->FindSlot(type);
    }
    static std::string Count(const Slot& slot)
    {
        return SceneObjectExtensions::Q1<Engine::UI::TextLabel>(*slot->GetView())->GetText();
    }
    static Engine::Vector3 CountScale(const Slot& slot)
    {
        return SceneObjectExtensions::Q1<Engine::UI::TextLabel>(*slot->GetView())
            ->GetSceneObject()
            .GetTransform()
            .GetLocalScale();
    }
    static float Alpha(const Slot& slot)
    {
        return SceneObjectExtensions::Q1<Engine::UI::CanvasGroup>(*slot->GetView())->GetAlpha();
    }

    LevelOverlayBed _bed;
    std::shared_ptr<UITimeBoosterPanel> _panel;
};

TEST_F(UITimeBoosterPanelTest, ASlotShowsTheIconAndTheSecondsRoundedUpPunchingEachNewNumber)
{
    const Slot slot = StartAndShow(BoosterType::Speed, 4.2f);
    Engine::SceneObject* panel = _bed.Layout->FindDescendant(UITimeBoosterPanel::PanelName);
    EXPECT_EQ(slot->GetView()->GetParent(), panel);
    EXPECT_TRUE(slot->GetView()->IsActiveInHierarchy());
    EXPECT_NE(slot->GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(Count(slot), "5");
    _bed.Runtime.Step(0.1f, 4);
    EXPECT_FLOAT_EQ(Alpha(slot), 1.0f);

    // The punch of the first number is over; a fraction less that shows the same number does not punch.
    _bed.Runtime.Step(0.1f, 3);
    EXPECT_EQ(CountScale(slot), Engine::Vector3::One());
    _bed.TimeBoosters->SetTimeout(BoosterType::Speed, 4.05f);
    _bed.Runtime.Step(0.1f);
    EXPECT_EQ(Count(slot), "5");
    EXPECT_EQ(CountScale(slot), Engine::Vector3::One());
    _bed.TimeBoosters->SetTimeout(BoosterType::Speed, 4.0f);
    _bed.Runtime.Step(0.1f, 2);
    EXPECT_EQ(Count(slot), "4");
    EXPECT_NE(CountScale(slot), Engine::Vector3::One());
}

TEST_F(UITimeBoosterPanelTest, ABoosterStoppedBeforeItsIconArrivedShowsNoSlotAndWarnsOnce)
{
    Engine::ScopedLogCapture log;
    _bed.TimeBoosters->Start(BoosterType::Speed, 5.0f);
    _bed.TimeBoosters->Stop(BoosterType::Speed);
    _bed.Runtime.Step(0.1f, 10);
    EXPECT_EQ(_panel->FindSlot(BoosterType::Speed), nullptr);
    EXPECT_EQ(_bed.Layout->FindDescendant(UITimeBoosterPanel::PanelName)->GetChildCount(), 1);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Warning, MissingSlot));
}

TEST_F(UITimeBoosterPanelTest, AStoppedSlotFadesOutAndReturnsToThePool)
{
    Engine::ScopedLogCapture log;
    const Slot slot = StartAndShow(BoosterType::FreezeTime, 2.0f);
    _bed.Runtime.Step(0.1f, 4);
    _bed.TimeBoosters->Stop(BoosterType::FreezeTime);
    _bed.Runtime.Step(0.1f, 2);
    EXPECT_EQ(_panel->FindSlot(BoosterType::FreezeTime), slot);
    EXPECT_LT(Alpha(slot), 1.0f);
    _bed.Runtime.Step(0.1f, 3);
    EXPECT_EQ(_panel->FindSlot(BoosterType::FreezeTime), nullptr);
    EXPECT_FALSE(slot->GetView()->IsActiveSelf());
    // The pooled view serves the next booster.
    EXPECT_EQ(StartAndShow(BoosterType::Speed, 3.0f), slot);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning), 0);
}

// A booster stopped and started again while its old slot fades out: the new slot keeps its entry
// and its count, and leaves at its own stop.
TEST_F(UITimeBoosterPanelTest, ABoosterStartedAgainDuringTheFadeOutKeepsItsNewSlotFrameByFrame)
{
    Engine::ScopedLogCapture log;
    const Slot old = StartAndShow(BoosterType::Speed, 1.0f);
    _bed.Runtime.Step(0.1f, 4);
    _bed.TimeBoosters->Stop(BoosterType::Speed);
    _bed.Runtime.Step(0.1f);
    _bed.TimeBoosters->Start(BoosterType::Speed, 10.0f);
    ASSERT_TRUE(_bed.StepUntil([&] { return _panel->FindSlot(BoosterType::Speed) != old; }, 5));
    const Slot renewed = _panel->FindSlot(BoosterType::Speed);
    ASSERT_NE(renewed, nullptr);
    EXPECT_TRUE(old->GetView()->IsActiveSelf());

    // Frame by frame past the old fade's end: the new slot keeps counting down.
    float timeout = 10.0f;
    for (int frame = 0; frame < 12; ++frame)
    {
        timeout -= 0.5f;
        _bed.TimeBoosters->SetTimeout(BoosterType::Speed, timeout);
        _bed.Runtime.Step(0.1f);
        ASSERT_EQ(_panel->FindSlot(BoosterType::Speed), renewed) << frame;
        EXPECT_EQ(Count(renewed), std::to_string(static_cast<int>(std::ceil(timeout)))) << frame;
    }
    EXPECT_FALSE(old->GetView()->IsActiveSelf());
    EXPECT_TRUE(renewed->GetView()->IsActiveSelf());

    _bed.TimeBoosters->Stop(BoosterType::Speed);
    _bed.Runtime.Step(0.1f, 5);
    EXPECT_EQ(_panel->FindSlot(BoosterType::Speed), nullptr);
    EXPECT_FALSE(renewed->GetView()->IsActiveSelf());
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning), 0);
}

// A second stop while the old slot still fades, before the new run's icon arrived: the old slot
// returns to the pool once, and only the second stop is told of a missing slot.
TEST_F(UITimeBoosterPanelTest, ASecondStopDuringTheFadeOutDeletesNothingMore)
{
    Engine::ScopedLogCapture log;
    const Slot old = StartAndShow(BoosterType::Speed, 1.0f);
    _bed.TimeBoosters->Stop(BoosterType::Speed);
    _bed.TimeBoosters->Start(BoosterType::Speed, 5.0f);
    _bed.TimeBoosters->Stop(BoosterType::Speed);
    _bed.Runtime.Step(0.1f, 6);
    EXPECT_EQ(_panel->FindSlot(BoosterType::Speed), nullptr);
    EXPECT_FALSE(old->GetView()->IsActiveSelf());
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Warning, MissingSlot));
}

}  // namespace
}  // namespace Quorvane::Testing
