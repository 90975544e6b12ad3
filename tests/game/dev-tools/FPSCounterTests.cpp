/*
 * Switches the frame rate display on and off and checks how many counter objects exist and what
 * they show. The first switch on creates the counter from a template; later switches only change
 * the mode of that same object, which also survives scene loads. A template without a counter must
 * fail and leave the scene as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/ui/TextLabel.h"
#include "game/dev-tools/FrameRateCounter.h"
#include "game/dev-tools/UIFPSCounter.h"
#include "tests/game/ui/root/WindowsTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::FrameRateCounter;
using UI::UIFPSCounter;

class UIFPSCounterTest : public ::testing::Test
{
protected:
    std::shared_ptr<UIFPSCounter> MakeCounter(
        std::shared_ptr<const Engine::Content::Template> counterTemplate)
    {
        Engine::DI::ContainerBuilder builder;
        UIFPSCounter::Install(builder, {std::move(counterTemplate)});
        _scope = builder.Build();
        return _scope->Resolve<UIFPSCounter>();
    }

    // Passing true counts inactive objects as well, so a hidden leftover would be noticed.
    std::size_t Counters() { return _bed.Scenes().FindObjectsOfType<FrameRateCounter>(true).size(); }

    WindowsBed _bed;
    // Keeps the container that resolved the counter alive for the length of the test.
    Engine::DI::ObjectResolverPtr _scope;
};

TEST_F(UIFPSCounterTest, SwitchingOffBeforeEverSwitchingOnCreatesNothing)
{
    const auto fps = MakeCounter(_bed.LoadTemplate("UI/FPSCounter.template"));
    fps->Toggle(false);
    EXPECT_FALSE(fps->IsEnabled());
    EXPECT_FALSE(fps->GetCounter());
    EXPECT_EQ(Counters(), 0u);
}

TEST_F(UIFPSCounterTest, TheCounterIsMadeOnceCountsWhileOnAndOutlivesSceneLoadsWhenOff)
{
    const auto fps = MakeCounter(_bed.LoadTemplate("UI/FPSCounter.template"));
    fps->Toggle(true);
    const Engine::Ref<FrameRateCounter> counter = fps->GetCounter();
    ASSERT_TRUE(counter);
    EXPECT_TRUE(fps->IsEnabled());
    EXPECT_TRUE(counter->GetSceneObject().IsKeptAcrossSceneLoads());
    auto* label = counter->GetSceneObject().GetComponentInChildren<Engine::UI::TextLabel>(true);
    ASSERT_NE(label, nullptr);

    // 0.05 s frames: 20 a second, read over the authored half second.
    _bed.Step(12);
    // Twelve frames of 0.05 s make 0.6 s, just past the half second after which the reading is
    // refreshed.
    EXPECT_NEAR(counter->GetFramesPerSecond(), 20.0f, 0.01f);
    EXPECT_EQ(label->GetText(), "20 FPS");
    EXPECT_TRUE(label->IsEnabled());

    fps->Toggle(false);
    EXPECT_FALSE(fps->IsEnabled());
    EXPECT_EQ(counter->GetMode(), FrameRateCounter::EMode::Disabled);
    EXPECT_FALSE(label->IsEnabled());
    _bed.Scenes().ReplaceAllScenes("Level");
    _bed.Step();
    // The reference would be false if the scene change had destroyed the counter while it was off.
    ASSERT_TRUE(counter);

    fps->Toggle(true);
    EXPECT_EQ(fps->GetCounter(), counter);
    EXPECT_EQ(counter->GetMode(), FrameRateCounter::EMode::Normal);
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_EQ(Counters(), 1u);
}

TEST_F(UIFPSCounterTest, ATemplateWithoutACounterFailsAndLeavesNothing)
{
    const auto fps = MakeCounter(_bed.Capture([](Engine::SceneObject& root) { root.CreateChild("label"); }));
    // Counted after the template is captured, so only roots added by the failed Toggle could
    // change the number. The recount waits one frame, which gives deferred destruction time to
    // finish.
    const int roots = _bed.Scenes().GetActiveScene().GetRootCount();
    EXPECT_THROW(fps->Toggle(true), Engine::InvalidOperationException);
    _bed.Step();
    EXPECT_EQ(_bed.Scenes().GetActiveScene().GetRootCount(), roots);
    EXPECT_FALSE(fps->IsEnabled());
}

}  // namespace
}  // namespace Quorvane::Testing
