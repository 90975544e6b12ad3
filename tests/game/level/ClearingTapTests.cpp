#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/PointerDevice.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/streams/CompositeDisposable.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "game/entities/IState.h"
#include "game/entities/StateBase.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/GameCameraMode.h"
#include "game/level/GameStateManager.h"
#include "game/level/Task.h"
#include "game/level/TaskService.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::States::EAttentionType;
using Entities::StateController::States::IState;
using Entities::StateController::States::StateBase;
using Services::GameStateManager;
using UI::CoreGame::EHintType;

// The clearing played through the pointer: each tap is a press and release at the screen point of
// a world position, seen through the level's camera, as the player would make it.
class ClearingTapTest : public ::testing::Test
{
protected:
    // The level waits for its first touch.
    ClearingTapTest()
    {
        const auto states = _bed.Resolve<GameStateManager>();
        _bed.StepUntil([&] { return states->GetState() == GameStateManager::EGameState::Waiting; });
    }

    void Tap(const Engine::Vector3& world) { _bed.Tap(world); }
    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const { return _bed.ScreenOf(world); }

    // The point of an object's collider: a little above where it stands.
    Engine::Vector3 On(std::string_view name) const
    {
        return _bed.Object(name).GetTransform().GetPosition() + Engine::Vector3(0.0f, 0.3f, 0.0f);
    }

    StateBase& StateOf(Entities::StateController::IStateController& controller) const
    {
        return dynamic_cast<StateBase&>(controller.GetCurrentState());
    }

    // The level sounds that started in the last frame, by clip name.
    static std::vector<std::string> SoundsStarted()
    {
        std::vector<std::string> started;
        for (const auto* source :
             Engine::Runtime::Current().GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>())
        {
            if (source->IsPlaying() && source->GetTime() == 0.0f && source->GetClip() != nullptr &&
                source->GetClip()->Name.find("/Level/Task") != std::string::npos)
            {
                started.push_back(source->GetClip()->Name.substr(source->GetClip()->Name.rfind('/') + 1));
            }
        }
        return started;
    }

    Engine::ScopedLogCapture _log;
    ClearingBed _bed;
    std::shared_ptr<Services::TaskService> _tasks = _bed.Resolve<Services::TaskService>();
    std::shared_ptr<Services::CoreGameInputProcessor> _processor =
        _bed.Resolve<Services::CoreGameInputProcessor>();
    std::shared_ptr<UI::CoreGame::UIErrorTaskDrawer> _errors =
        _bed.Resolve<UI::CoreGame::UIErrorTaskDrawer>();
    std::shared_ptr<UI::CoreGame::UIHintService> _hints = _bed.Resolve<UI::CoreGame::UIHintService>();
};

using Sounds = std::vector<std::string>;

// The first tap of the level, on the rubble while the level waits for its first touch, starts play
// and queues the rubble's task in the frame after the press; a second tap cancels it.
TEST_F(ClearingTapTest, ATapQueuesTheObjectsTaskAndASecondTapCancelsIt)
{
    const auto states = _bed.Resolve<GameStateManager>();
    ASSERT_EQ(states->GetState(), GameStateManager::EGameState::Waiting);
    _bed.AddWorker("worker-place-1");
    Services::ITaskTarget& rubble = _bed.Target("rubble");
    StateOf(_bed.Rubble()).RequireResources = {{3, Services::EResourceType::Food}};

    _bed.Runtime.GetPointer().Press(ScreenOf(On("rubble")));
    _bed.Frame();
    EXPECT_EQ(states->GetState(), GameStateManager::EGameState::Gameplay);
    EXPECT_FALSE(_tasks->ContainsTaskTarget(rubble));
    _bed.Runtime.GetPointer().Release();
    _bed.Frame();
    const std::shared_ptr<Services::Task> task = _tasks->GetTaskForTarget(rubble);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskAssign.wav"}));
    const auto& shown = _bed.Resolve<UI::CoreGame::UIFloatingResourceService>()->GetRequests();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Target.Get(), &rubble);
    EXPECT_EQ(shown[0].Resources.ToString(), "Food=-3");

    Tap(On("rubble"));
    EXPECT_EQ(task->Status().Value(), Services::Task::ETaskStatus::Failed);
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskCancel.wav"}));
    // Only cancelled: no new task, no feedback.
    _bed.Frame();
    EXPECT_FALSE(_tasks->ContainsTaskTarget(rubble));
    EXPECT_TRUE(_errors->GetDrawnTargets().empty());
    EXPECT_EQ(_log->Count(Engine::ELogLevel::Error), 0);
}

// The tree stands behind the rubble: its tap shows the rubble in the way, the trail of the blocked
// path, an arrow over the rubble and the path hint, then the error icon and the failure sound.
TEST_F(ClearingTapTest, ATapBehindABlockerShowsTheBlockerThePathAndTheHint)
{
    std::vector<EAttentionType> attention;
    const auto listening = StateOf(_bed.Rubble())
                               .StateRequireAttention()
                               .Subscribe([&](EAttentionType type) { attention.push_back(type); });

    Tap(On("tree"));
    EXPECT_EQ(attention, (std::vector<EAttentionType>{EAttentionType::PathBlocked}));
    const auto& paths = _bed.Resolve<UI::CoreGame::UIBlockedPathDrawer>()->GetPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].Result(), Services::EPathResult::Blocked);
    const auto& arrows = _bed.Resolve<UI::CoreGame::UIArrowService>()->GetWarnings();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0].Get(), &_bed.Target("rubble"));
    ASSERT_EQ(_hints->GetRequests().size(), 1u);
    EXPECT_EQ(_hints->GetRequests()[0].State.Get(), &_bed.Tree().GetCurrentState());
    EXPECT_EQ(_hints->GetRequests()[0].Type, EHintType::PathError);
    ASSERT_EQ(_errors->GetDrawnTargets().size(), 1u);
    EXPECT_EQ(_errors->GetDrawnTargets()[0].Get(), &_bed.Target("tree"));
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskAssignFailed.wav"}));
    EXPECT_FALSE(_tasks->ContainsTaskTarget(_bed.Target("tree")));
}

// A task whose stock is short shows the resource hint, with the error icon and the sound.
TEST_F(ClearingTapTest, ATapShortOfResourcesShowsTheResourceHint)
{
    _bed.AddWorker("worker-place-1");
    StateOf(_bed.Rubble()).RequireResources = {{2, Services::EResourceType::Materials}};
    Tap(On("rubble"));
    ASSERT_EQ(_hints->GetRequests().size(), 1u);
    EXPECT_EQ(_hints->GetRequests()[0].Type, EHintType::NoResources);
    ASSERT_EQ(_errors->GetDrawnTargets().size(), 1u);
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskAssignFailed.wav"}));
}

// A task that needs a hero the level does not have shows the path hint, and no trail: there is no
// hero whose way could be shown.
TEST_F(ClearingTapTest, ATapThatNeedsAMissingHeroShowsThePathHintOnly)
{
    _bed.AddWorker("worker-place-1");
    StateOf(_bed.Rubble()).WorkerType = Services::EWorkerType::Elvarin;

    Tap(On("rubble"));
    EXPECT_TRUE(_bed.Resolve<UI::CoreGame::UIBlockedPathDrawer>()->GetPaths().empty());
    ASSERT_EQ(_hints->GetRequests().size(), 1u);
    EXPECT_EQ(_hints->GetRequests()[0].Type, EHintType::PathError);
    ASSERT_EQ(_errors->GetDrawnTargets().size(), 1u);
    EXPECT_EQ(_errors->GetDrawnTargets()[0].Get(), &_bed.Target("rubble"));
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskAssignFailed.wav"}));
}

// A task that needs a hero whom a blocker keeps away: the hero, not joined as no path leads
// home from behind the rock, is found where it stands, and its way to the rubble is drawn with the
// rock as its blocker; the rock, a plain object, gets no attention and no arrow. Then the path
// hint, the error icon and the sound.
TEST_F(ClearingTapTest, ATapThatNeedsAHeroCutOffShowsTheHerosBlockedWay)
{
    _bed.AddWorker("worker-place-1");
    Engine::SceneObject& hero = _bed.Runtime.GetSceneManager().CreateObject("hero");
    hero.GetTransform().SetPosition(_bed.Point("wp-pool").GetTransform().GetPosition());
    hero.AddComponent<ScriptedWorker>().Type = Services::EWorkerType::Elvarin;
    StateOf(_bed.Rubble()).WorkerType = Services::EWorkerType::Elvarin;

    Tap(On("rubble"));
    const auto& paths = _bed.Resolve<UI::CoreGame::UIBlockedPathDrawer>()->GetPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].Result(), Services::EPathResult::Blocked);
    ASSERT_FALSE(paths[0].Blockers().empty());
    EXPECT_EQ(paths[0].Blockers()[0].Get(), &_bed.Object("rock"));
    EXPECT_TRUE(_bed.Resolve<UI::CoreGame::UIArrowService>()->GetWarnings().empty());
    ASSERT_EQ(_hints->GetRequests().size(), 1u);
    EXPECT_EQ(_hints->GetRequests()[0].Type, EHintType::PathError);
    ASSERT_EQ(_errors->GetDrawnTargets().size(), 1u);
    EXPECT_EQ(_errors->GetDrawnTargets()[0].Get(), &_bed.Target("rubble"));
    EXPECT_EQ(SoundsStarted(), (Sounds{"TaskAssignFailed.wav"}));
}

// In a free-follow mode the finger drags the view: a press moved more than 20 px becomes a drag,
// the follow camera leaves home and moves against the finger, the main camera with it, and the
// release ends the drag without a tap; the camera then follows home again.
TEST_F(ClearingTapTest, ADragInTheFreeFollowModeMovesTheView)
{
    const auto cameras = _bed.Resolve<Services::CoreGameCameraService>();
    const auto mode = std::make_shared<Services::GameCameraModeFreeFollow>();
    mode->Target = Engine::Ref<Engine::SceneObject>(&_bed.Object("home"));
    cameras->PushMode(mode);
    _bed.Frame();
    const Engine::Transform& main = cameras->GetCamera()->GetTransform();
    const Engine::Vector3 before = main.GetPosition();
    const auto application = _bed.Resolve<Engine::Application>();
    const Engine::Vector2 middle{static_cast<float>(application->GetScreenWidth()) / 2.0f,
                                 static_cast<float>(application->GetScreenHeight()) / 2.0f};

    Engine::PointerDevice& pointer = _bed.Runtime.GetPointer();
    pointer.Press(middle);
    _bed.Frame();
    pointer.MoveTo(middle + Engine::Vector2(200.0f, 0.0f));
    // The drag starts in the frame of the move and moves the follow camera in the late step of the
    // next; the brain places the main camera on it in the frame after.
    _bed.Frame(3);
    EXPECT_EQ(mode->GetMode(), Services::GameCameraModeFreeFollow::EMode::Drag);
    const Engine::Vector3 dragged = cameras->GetVirtualCamera()->GetTransform().GetPosition();
    EXPECT_LT(dragged.X, before.X - 0.5f);
    EXPECT_NEAR(dragged.Y, before.Y, 1e-4f);
    EXPECT_NEAR(main.GetPosition().X, dragged.X, 1e-4f);

    pointer.Release();
    _bed.Frame(2);
    EXPECT_EQ(mode->GetMode(), Services::GameCameraModeFreeFollow::EMode::Follow);
    EXPECT_EQ(ClearingBed::EmptyClickEffect(), nullptr);
    EXPECT_TRUE(_errors->GetDrawnTargets().empty());
    EXPECT_EQ(_log->Count(Engine::ELogLevel::Error), 0);
}

// A tap on the ground plays the effect just in front of the tapped point and sends the free worker
// to a free way point within half a unit; one further off sends no one.
TEST_F(ClearingTapTest, AGroundTapPlaysItsEffectAndSendsAWorkerToAFreeWayPointRightThere)
{
    ScriptedWorker& worker = _bed.AddWorker("worker-place-1");
    // wp-rest-2 at (1.5, -1) holds no object.
    const Engine::Vector3 near{1.8f, -1.2f, 0.0f};
    Tap(near);
    ASSERT_EQ(worker.Calls.size(), 1u);
    EXPECT_EQ(worker.Calls[0], "RunFreeMovementTask 1.5,-1");
    Engine::SceneObject* effect = ClearingBed::EmptyClickEffect();
    ASSERT_NE(effect, nullptr);
    const Engine::Vector3 at = effect->GetTransform().GetPosition();
    const float cameraZ =
        _bed.Resolve<Services::CoreGameCameraService>()->GetCamera()->GetTransform().GetPosition().Z;
    EXPECT_NEAR(at.X, near.X, 1e-3f);
    EXPECT_NEAR(at.Y, near.Y, 1e-3f);
    EXPECT_NEAR(at.Z, cameraZ + 1.0f, 1e-3f);

    worker.Calls.clear();
    Tap({1.5f, -1.6f, 0.0f});
    EXPECT_TRUE(worker.Calls.empty());
    EXPECT_TRUE(_errors->GetDrawnTargets().empty());
}

// The tapped state is told first; a state that cannot be interacted with stops there. A click
// listener on the tapped object hears the tap.
TEST_F(ClearingTapTest, StateClickedComesFirstAndAStateThatIsNotInteractableStopsThere)
{
    std::vector<IState*> clicked;
    const auto listening = _processor->StateClicked().Subscribe([&](const Engine::Ref<IState>& state)
                                                                { clicked.push_back(state.Get()); });
    StateBase& state = StateOf(_bed.Rubble());
    state.InteractState = Entities::StateController::States::EStateInteractState::NotInteractable;
    int clicks = 0;
    const auto clicking = state.GetSceneObject()
                              .AddComponent<Core::Extensions::InputServiceClickListener>()
                              .OnClick()
                              .Subscribe([&](const Engine::Unit&) { ++clicks; });
    Tap(On("rubble"));
    EXPECT_EQ(clicked, (std::vector<IState*>{&state}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(_tasks->ContainsTaskTarget(_bed.Target("rubble")));
    EXPECT_TRUE(_errors->GetDrawnTargets().empty());
    EXPECT_TRUE(SoundsStarted().empty());
}

// Filters run in order and stop at the first refusal; a refused tap, or one made once the level is
// won, leaves no trace.
TEST_F(ClearingTapTest, TapsRefusedByAFilterOrOutsidePlayAreDropped)
{
    std::vector<std::string> asked;
    _processor->RegisterFilter(
        [&](Engine::SceneObject* object)
        {
            asked.push_back("first " + (object != nullptr ? object->GetName() : std::string("none")));
            return object == nullptr;
        });
    _processor->RegisterFilter(
        [&](Engine::SceneObject*)
        {
            asked.push_back("second");
            return true;
        });
    std::vector<IState*> clicked;
    const auto listening = _processor->StateClicked().Subscribe([&](const Engine::Ref<IState>& state)
                                                                { clicked.push_back(state.Get()); });

    Tap(On("tree"));
    EXPECT_EQ(asked, (std::vector<std::string>{"first chopping"}));
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(_errors->GetDrawnTargets().empty());

    asked.clear();
    _bed.Resolve<GameStateManager>()->SetState(GameStateManager::EGameState::Victory);
    Tap({1.8f, -1.2f, 0.0f});
    EXPECT_EQ(asked, (std::vector<std::string>{"first none", "second"}));
    EXPECT_EQ(ClearingBed::EmptyClickEffect(), nullptr);
    EXPECT_TRUE(_hints->GetRequests().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
