#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/content/ContentModel.h"
#include "engine/di/IObjectResolver.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/app-services/PauseService.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/StateBase.h"
#include "game/level/MovementController.h"
#include "game/level/Resources.h"
#include "game/level/Task.h"
#include "game/level/Worker.h"
#include "game/level/WorkerAnimator.h"
#include "game/scopes/WorkerScope.h"
#include "tests/game/level/ClearingBed.h"
#include "tests/game/level/WorkerFigureBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::Worker;
using Services::WorkerAnimator;
using EWorkType = Worker::EWorkType;

// A worker of the clearing at its first worker place, with the shipped figure under it and its
// worker scope built under the level scope, which holds and ticks its animation driver.
class WorkerAnimatorTest : public ::testing::Test
{
protected:
    WorkerAnimatorTest()
    {
        auto figure =
            _bed.Platform.Assets().LoadAssetAsync<Engine::Content::Template>(WorkerFigureBed::FigureAddress);
        _bed.StepUntil([&] { return figure.IsDone(); }, 10);

        _object.SetActive(false);
        _object.GetTransform().SetPosition(_bed.Object("worker-place-1").GetTransform().GetPosition());
        _worker = &_object.AddComponent<Worker>();
        _figure = &Engine::Content::Instantiate(*figure.Result(), &_object);
        auto& scope = _object.AddComponent<Scopes::WorkerScope>();
        _object.SetActive(true);
        _animator = scope.Resolver()->Resolve<WorkerAnimator>();
        // Whatever the worker does on joining the crew, it stands still from here on.
        _bed.StepUntil([&] { return _worker->GetMovementController().IsReached(); }, 600);
        _bed.Frame();
    }

    // The worker's scope holds its own object; the object goes first so that nothing outlives the
    // bed.
    ~WorkerAnimatorTest() override
    {
        Engine::Destroy(_object);
        _bed.Frame();
    }

    float Parameter(const char* name) { return WorkerFigureBed::View(*_figure, "DownLeft").GetFloat(name); }
    std::string Shown() { return WorkerFigureBed::Shown(*_figure); }
    void Push(Engine::Vector3 by)
    {
        Engine::Transform& transform = _object.GetTransform();
        transform.SetPosition(transform.GetPosition() + by);
    }

    // Sends the worker to dig the rubble as its only worker, with the rubble's work made `workType`
    // for `workTime` seconds; answers the seconds since the work pose became `workType` at each
    // hit that reached the rubble's state, over `frames` frames (paused for the frames in
    // [pauseFrom, pauseTo) counted from the start of the work).
    std::vector<float> HitsOnTheRubble(EWorkType workType, float workTime, int frames, int pauseFrom = -1,
                                       int pauseTo = -1)
    {
        Entities::StateController::States::IState& state = _bed.Rubble().GetCurrentState();
        auto& authored = dynamic_cast<Entities::StateController::States::StateBase&>(state);
        authored.WorkType = workType;
        authored.WorkTime = workTime;

        int frame = 0;
        int workFrom = -1;
        std::vector<float> hits;
        const float frameTime = GameBed::Frame;
        auto pose = _worker->WorkTypeAndDirection.Subscribe(
            [&](const Worker::WorkPose& value)
            {
                if (value.first == workType && workFrom < 0)
                {
                    workFrom = frame;
                }
            });
        auto ticks = state.StateInteractTick().Subscribe(
            [&](const Engine::Unit&) { hits.push_back(static_cast<float>(frame - workFrom) * frameTime); });

        auto task = std::make_shared<Services::Task>(_bed.Target("rubble"));
        task->AssignWorker(*_worker);
        task->SetStatus(Services::Task::ETaskStatus::Prepare);
        _worker->RunTask(task, true);
        const bool started = _bed.StepUntil(
            [&]
            {
                frame += workFrom < 0 ? 1 : 0;
                return workFrom >= 0;
            },
            600);
        EXPECT_TRUE(started) << "the worker never started the work";
        const auto pause = _bed.Resolve<Core::Services::PauseService>();
        for (int worked = 0; worked < frames; ++worked)
        {
            pause->TogglePause(worked >= pauseFrom && worked < pauseTo);
            if (workType == EWorkType::Hidden && worked == frames / 2)
            {
                EXPECT_EQ(Shown(), "none");
            }
            ++frame;
            _bed.Frame();
        }
        pause->TogglePause(false);
        pose->Dispose();
        ticks->Dispose();
        return hits;
    }

    ClearingBed _bed;
    Engine::SceneObject& _object = _bed.Scene->CreateObject("worker");
    Worker* _worker = nullptr;
    Engine::SceneObject* _figure = nullptr;
    std::shared_ptr<WorkerAnimator> _animator;
};

// A walking worker's frame step is its "speed" (distance per frame) and its facing; a standing
// one writes 0 and faces down.
TEST_F(WorkerAnimatorTest, WritesTheFrameStepAsSpeedAndFacesTheWalk)
{
    Push({0.2f, 0.1f, 0.0f});
    _bed.Frame();
    EXPECT_NEAR(Parameter("speed"), Engine::Vector3(0.2f, 0.1f, 0.0f).Magnitude(), 1e-5f);
    EXPECT_EQ(Shown(), "UpRight");

    Push({0.0f, 0.0f, 0.2f});
    _bed.Frame();
    EXPECT_NEAR(Parameter("speed"), 0.2f, 1e-5f);

    _bed.Frame();
    EXPECT_EQ(Parameter("speed"), 0.0f);
    EXPECT_EQ(Shown(), "Down");
}

// While working the worker stands ("speed" 0) and faces its work whatever pushes it; the work
// type reaches the figure as "interact_type". Back at no work it walks again.
TEST_F(WorkerAnimatorTest, WorkingStandsFacingTheWork)
{
    _worker->WorkTypeAndDirection.SetValue({EWorkType::Digging, Engine::Vector2{1.0f, -0.1f}});
    EXPECT_EQ(Parameter("interact_type"), 2.0f);
    Push({-0.3f, 0.5f, 0.0f});
    _bed.Frame();
    EXPECT_EQ(Parameter("speed"), 0.0f);
    EXPECT_EQ(Shown(), "DownLeft mirrored");

    _worker->WorkTypeAndDirection.SetValue({EWorkType::None, Engine::Vector2{}});
    EXPECT_EQ(Parameter("interact_type"), -1.0f);
    Push({-0.3f, 0.5f, 0.0f});
    _bed.Frame();
    EXPECT_GT(Parameter("speed"), 0.5f);
    EXPECT_EQ(Shown(), "UpRight mirrored");
}

TEST_F(WorkerAnimatorTest, BothSpeedBoostersMultiplyWalkAndWork)
{
    _bed.Frame();
    EXPECT_EQ(Parameter("move_speed_multiplier"), 1.0f);
    EXPECT_EQ(Parameter("work_speed_multiplier"), 1.0f);

    _worker->ApplyBooster(Worker::BoosterType::Speed);
    _worker->ApplyBooster(Worker::BoosterType::SpeedOnLevel);
    _bed.Frame();
    EXPECT_FLOAT_EQ(Parameter("move_speed_multiplier"), 2.25f);
    EXPECT_FLOAT_EQ(Parameter("work_speed_multiplier"), 2.25f);

    _worker->StopBooster(Worker::BoosterType::Speed);
    _bed.Frame();
    EXPECT_FLOAT_EQ(Parameter("move_speed_multiplier"), 1.5f);
    EXPECT_FLOAT_EQ(Parameter("work_speed_multiplier"), 1.5f);
}

// The bag pose follows the bag, the figure pauses with the level, an item shows on every view's
// skeleton, and the happy animation plays as an idle animation.
TEST_F(WorkerAnimatorTest, FollowsTheBagThePauseTheItemAndTheIdleAnimation)
{
    _worker->PushBag(Services::Resources{{Services::EResourceType::Materials, 2}});
    EXPECT_EQ(Parameter("motion_type"), 1.0f);
    _worker->ClearBag();
    EXPECT_EQ(Parameter("motion_type"), 0.0f);

    const auto pause = _bed.Resolve<Core::Services::PauseService>();
    pause->TogglePause(true);
    EXPECT_EQ(WorkerFigureBed::View(*_figure, "Down").GetSpeed(), 0.0f);
    pause->TogglePause(false);
    EXPECT_EQ(WorkerFigureBed::View(*_figure, "Down").GetSpeed(), 1.0f);

    _animator->SetEquipType(Engine::Sprite::Create(std::make_shared<Engine::Texture>("axe", 16, 16),
                                                   {0, 0, 16, 16}, {0.5f, 0.5f}, 50.0f));
    const auto skeletons = _figure->GetComponentsInChildren<Engine::Animation::SkeletonComponent>(true);
    ASSERT_EQ(skeletons.size(), 3u);
    for (const auto* skeleton : skeletons)
    {
        ASSERT_NE(skeleton->GetSkeleton()->GetSkin(), nullptr);
        EXPECT_EQ(skeleton->GetSkeleton()->GetSkin()->GetName(), "Equip") << skeleton->GetName();
    }

    EXPECT_FALSE(_animator->IsPlayingIdleAnimation());
    _animator->PlayIdleAnimation(WorkerAnimator::EIdleAnimationType::Happy);
    _bed.Frame();
    EXPECT_TRUE(_animator->IsPlayingIdleAnimation());
}

// A hit of the shown view's work clip reaches the state being worked on: the dig clip of one
// second hits once per loop.
TEST_F(WorkerAnimatorTest, AHitOfTheWorkClipReachesTheStateWorkedOn)
{
    const std::vector<float> hits = HitsOnTheRubble(EWorkType::Digging, 2.0f, 130);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[1] - hits[0], 1.0f, 2 * GameBed::Frame);
}

// Inside the object the figure is hidden, and a hit is made up every 0.95 s of unpaused play
// (to the frame: the worker scope ticks the driver before the worker's steps, so the driver meets
// the work pose in the frame after it was set); a pause holds the count back.
TEST_F(WorkerAnimatorTest, HiddenWorkMakesUpAHitEveryPeriod)
{
    const std::vector<float> hits = HitsOnTheRubble(EWorkType::Hidden, 3.0f, 185);
    ASSERT_EQ(hits.size(), 3u) << ::testing::PrintToString(hits);
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_NEAR(hits[i], 0.95f * static_cast<float>(i + 1), 1.5f * GameBed::Frame) << i;
    }
}

TEST_F(WorkerAnimatorTest, HiddenWorkMakesNoHitWhilePaused)
{
    const std::vector<float> hits = HitsOnTheRubble(EWorkType::Hidden, 3.0f, 245, 30, 90);
    ASSERT_EQ(hits.size(), 3u) << ::testing::PrintToString(hits);
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_NEAR(hits[i], 0.95f * static_cast<float>(i + 1) + 1.0f, 1.5f * GameBed::Frame) << i;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
