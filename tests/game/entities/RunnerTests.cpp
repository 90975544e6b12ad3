#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "game/entities/Runner.h"
#include "game/entities/RunnerDirectionalAnimator.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"
#include "game/scopes/RunnerScope.h"
#include "tests/game/level/WorkerBed.h"
#include "tests/support/HeadlessRuntime.h"

namespace Quorvane::Testing
{
namespace
{

// A walker stops as soon as its last point is within the seeker's reach.
constexpr float Arrived = Services::PathSeeker::Epsilon + 0.01f;

using Entities::RunnerDirectionalAnimator;

// A runner's view with its two children, each with a skeletal animation, and its animator.
struct RunnerView
{
    explicit RunnerView(float upScaleX = 1.0f)
    {
        for (Engine::SceneObject* child : {&Down, &Up})
        {
            child->AddComponent<Engine::Animation::SkeletonAnimation>().SetTimeScale(0.5f);
        }
        Up.GetTransform().SetLocalScale({upScaleX, 1.0f, 1.0f});
        Animator =
            std::make_shared<RunnerDirectionalAnimator>(Engine::Ref<Engine::SceneObject>(&View), Pause);
        Animator->Initialize();
    }
    ~RunnerView() { Animator->Dispose(); }

    // "down" or "up": the view shown; then the sign of each view's x scale.
    std::string Shown() const
    {
        const auto sign = [](const Engine::SceneObject& view)
        { return view.GetTransform().GetLocalScale().X < 0.0f ? "-" : "+"; };
        return std::string(Down.IsActiveSelf() ? "down" : "") + (Up.IsActiveSelf() ? "up" : "") + " " +
               sign(Down) + sign(Up);
    }

    Engine::Testing::HeadlessRuntime Runtime{"Quorvane", 1.0f / 60.0f};
    Engine::SceneObject& View = Runtime.Runtime.GetSceneManager().CreateObject("cart");
    Engine::SceneObject& Down = View.CreateChild("Cart_Down");
    Engine::SceneObject& Up = View.CreateChild("cart-up");
    std::shared_ptr<Core::Services::PauseService> Pause = std::make_shared<Core::Services::PauseService>();
    std::shared_ptr<RunnerDirectionalAnimator> Animator;
};

struct DirectionCase
{
    Engine::Vector2 Way;
    float UpScaleX;
    const char* Shown;
};

TEST(RunnerDirectionalAnimatorTest, FacesTheWayByTheTableAndKeepsAnAuthoredMirror)
{
    const DirectionCase cases[]{
        {{1.0f, 1.0f}, 1.0f, "up --"},
        {{1.0f, -1.0f}, 1.0f, "down --"},
        {{1.0f, 0.0f}, 1.0f, "down --"},
        {{-1.0f, 1.0f}, 1.0f, "up ++"},
        {{-1.0f, -1.0f}, 1.0f, "down ++"},
        {{-1.0f, 0.0f}, 1.0f, "down ++"},
        {{0.0f, 1.0f}, 1.0f, "up --"},
        {{0.0f, -1.0f}, 1.0f, "down ++"},
        {{0.0f, 0.0f}, 1.0f, "down ++"},
        // A view authored mirrored keeps its mirror on top of the flips.
        {{-1.0f, 1.0f}, -1.0f, "up +-"},
        {{1.0f, 1.0f}, -1.0f, "up -+"},
    };
    for (const DirectionCase& c : cases)
    {
        RunnerView runner(c.UpScaleX);
        runner.Animator->SetDireciton(c.Way);
        EXPECT_EQ(runner.Shown(), c.Shown) << c.Way.X << ", " << c.Way.Y << " up scale " << c.UpScaleX;
    }
}

TEST(RunnerDirectionalAnimatorTest, AComponentThatIsNotANumberIsOutOfRange)
{
    RunnerView runner;
    EXPECT_THROW(
        runner.Animator->SetDireciton(Engine::Vector2{std::numeric_limits<float>::quiet_NaN(), 1.0f}),
        Engine::ArgumentOutOfRangeException);
}

TEST(RunnerDirectionalAnimatorTest, ThePauseHoldsEverySkeletalAnimationAndResumingRunsThemAtScaleOne)
{
    RunnerView runner;
    const auto scales = [&]
    {
        return std::to_string(
                   runner.Down.GetComponent<Engine::Animation::SkeletonAnimation>()->GetTimeScale()) +
               " " +
               std::to_string(runner.Up.GetComponent<Engine::Animation::SkeletonAnimation>()->GetTimeScale());
    };
    // The authored 0.5 is not kept.
    EXPECT_EQ(scales(), "1.000000 1.000000");
    runner.Pause->TogglePause(true);
    EXPECT_EQ(scales(), "0.000000 0.000000");
    runner.Pause->TogglePause(false);
    EXPECT_EQ(scales(), "1.000000 1.000000");
}

TEST(RunnerDirectionalAnimatorTest, AViewWithoutItsTwoChildrenCannotBeBuilt)
{
    Engine::Testing::HeadlessRuntime runtime{"Quorvane", 1.0f / 60.0f};
    Engine::SceneObject& view = runtime.Runtime.GetSceneManager().CreateObject("cart");
    view.CreateChild("down");
    EXPECT_THROW(RunnerDirectionalAnimator(Engine::Ref<Engine::SceneObject>(&view),
                                           std::make_shared<Core::Services::PauseService>()),
                 Engine::InvalidOperationException);
}

// A runner from the shipped template in a level of two way points, p0 at the origin and p1 to its
// left.
class RunnerTest : public ::testing::Test
{
protected:
    RunnerTest()
    {
        _bed.AddPoint("p0", 0.0f, 0.0f);
        _bed.AddPoint("p1", -2.0f, 0.0f);
        _bed.Link("p0", "p1");
        _bed.Start();
    }

    Scopes::RunnerScope& AddRunner()
    {
        const auto runnerTemplate = _bed.LoadTemplate("Assets/Game/Runners/Runner.template");
        Engine::SceneObject& object = Engine::Content::Instantiate(*runnerTemplate.Asset(), &_bed.Level);
        return *object.GetComponent<Scopes::RunnerScope>();
    }
    static bool ShowsDown(Scopes::RunnerScope& scope, bool mirrored)
    {
        Engine::SceneObject& down = *scope.GetSceneObject().FindChild("down");
        return down.IsActiveSelf() && (down.GetTransform().GetLocalScale().X < 0.0f) == mirrored;
    }

    WorkerBed _bed;
};

TEST_F(RunnerTest, WalksItsWayAndReportsItsArrivalEveryFrameKeepingItsLastFacing)
{
    Scopes::RunnerScope& scope = AddRunner();
    Entities::Runner* runner = scope.GetBuiltRunner();
    ASSERT_NE(runner, nullptr);
    int finished = 0;
    const auto counting = runner->OnFinished().Subscribe([&](const Engine::Unit&) { ++finished; });
    runner->SetTarget({-2.0f, 0.0f, 0.0f}, Services::PathSeeker::EPathMode::Inclusive,
                      Services::MovementController::EPathBecameBlockedBehaviour::WaitForPath);
    EXPECT_TRUE(ShowsDown(scope, false));

    ASSERT_TRUE(_bed.StepUntil([&] { return finished > 0; }, 120));
    EXPECT_TRUE(
        WorkerBed::IsNear(scope.GetSceneObject().GetTransform().GetPosition(), {-2.0f, 0.0f, 0.0f}, Arrived));
    _bed.Step(3);
    EXPECT_EQ(finished, 4);
    // Arrived, it has no next point: it does not turn towards the world origin.
    EXPECT_TRUE(ShowsDown(scope, false));
}

TEST_F(RunnerTest, ARunnerWithoutItsTwoViewsLogsItsFailedBuild)
{
    Engine::ScopedLogCapture log;
    Engine::SceneObject& object = _bed.Level.CreateChild("bare");
    Scopes::RunnerScope& scope = object.AddComponent<Scopes::RunnerScope>();
    EXPECT_EQ(scope.GetBuiltRunner(), nullptr);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "Sequence contains no matching element"));
}

}  // namespace
}  // namespace Quorvane::Testing
