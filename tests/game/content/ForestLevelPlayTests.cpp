#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/PointerDevice.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/StateBase.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/GameStateManager.h"
#include "game/level/GoalService.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/level/TaskAddResult.h"
#include "game/level/TaskService.h"
#include "game/scopes/GameplayScope.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/VictoryWindow.h"
#include "tests/game/level/LevelScreen.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = Services::GameStateManager::EGameState;

// A fresh player's game, started and stepped through the loader and home into the first forest
// level until the level waits for its first touch. The level: a rubble on the only road, the tree
// behind it, whose 6 Materials the building site beside the road needs; once the site has them,
// two workers build the house.
class ForestLevelPlayTest : public ::testing::Test
{
protected:
    ForestLevelPlayTest()
    {
        _level = _bed.StepUntilLevelBuilt();
        if (_level == nullptr)
        {
            throw std::runtime_error("The first forest level was not built");
        }
        _states = Resolve<Services::GameStateManager>();
        _bed.StepUntil([&] { return _states->GetState() == EGameState::Waiting; });
    }

    template <class T>
    std::shared_ptr<T> Resolve() const
    {
        return _level->Resolver()->template Resolve<T>();
    }

    Services::ITaskTarget& Target(std::string_view name) const
    {
        for (Services::ITaskTarget* target : Resolve<Entities::ObjectService>()->GetAllTaskTargets())
        {
            if (target->GetSceneObject().GetName() == name)
            {
                return *target;
            }
        }
        throw std::invalid_argument("The first forest level has no task target " + std::string(name));
    }
    int StateIndex(std::string_view name) const
    {
        return Target(name).GetStateController().GetCurrentStateIndex();
    }

    // Steps until the level is won, at most `limit` frames; the stars the victory window was opened
    // with, or -1 when it was not opened.
    int StepUntilVictory(int limit)
    {
        const auto windows = Resolve<UI::CoreGame::CoreGameWindowManager>();
        const bool won = _bed.StepUntil(
            [&] { return windows->TryGetWindow<UI::CoreGame::VictoryWindow>().Get() != nullptr; }, limit);
        EXPECT_EQ(_states->GetState(), EGameState::Victory);
        EXPECT_TRUE(Resolve<Services::GoalService>()->AreAllCompleted());
        return won ? windows->TryGetWindow<UI::CoreGame::VictoryWindow>().Get()->Args.Stars : -1;
    }

    // Presses at the middle of the collider of the current state of `name` and releases in the next
    // frame. The level's single-screen camera has drag off, so the press is a tap at once and is
    // processed in the late step of the frame after it: when Press returns, that frame has run.
    void Press(std::string_view name)
    {
        auto& state = dynamic_cast<Entities::StateController::States::StateBase&>(
            Target(name).GetStateController().GetCurrentState());
        const auto* collider = state.GetSceneObject().GetComponent<Engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        Engine::PointerDevice& pointer = _bed.Runtime.GetPointer();
        pointer.Press(ScreenOf(collider->GetBounds().Center));
        _bed.Step();
        pointer.Release();
        _bed.Step();
    }

    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const
    {
        return LevelScreenPoint(*Resolve<Engine::Application>(), *Resolve<Services::CoreGameCameraService>(),
                                world);
    }

    Engine::ScopedLogCapture _log;
    GameBed _bed;
    Engine::Task<void> _started = _bed.App.Start();
    Scopes::GameplayScope* _level = nullptr;
    std::shared_ptr<Services::GameStateManager> _states;
};

// The level's tasks ordered through the task queue, one after another as each can be: the rubble,
// the tree behind it (waiting for the rubble), and the house once the site has its Materials. The
// level is won; what the site did not need went home.
TEST_F(ForestLevelPlayTest, TheFirstLevelIsWonByItsTasksThroughTheQueue)
{
    // What the level's first touch does.
    _states->SetState(EGameState::Gameplay);
    const auto tasks = Resolve<Services::TaskService>();
    for (const char* name : {"rubble", "tree"})
    {
        EXPECT_EQ(tasks->TryAddTask(Target(name), true).Result,
                  Services::TaskAddResult::ETaskAddResult::Success)
            << name;
    }
    ASSERT_TRUE(_bed.StepUntil([&] { return StateIndex("building-site") == 1; }, 60 * 60))
        << "the site never had its Materials";
    EXPECT_EQ(tasks->TryAddTask(Target("building-site"), true).Result,
              Services::TaskAddResult::ETaskAddResult::Success);

    EXPECT_EQ(StepUntilVictory(60 * 60), 3);
    EXPECT_EQ(Resolve<Services::ResourceService>()->GetCount(Services::EResourceType::Materials), 2)
        << "the rubble's 2 and the tree's 6, less the site's 6";
    for (const auto& entry : _log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

// The level played as a player plays it, by presses only: each lands at the screen point of the
// tapped object's current state, seen through the level camera. The first press, on the rubble,
// starts play and orders its clearing; the tree is pressed next and waits behind the rubble; the
// house is pressed once the site has its Materials. The level is won in gold time: 3 stars.
TEST_F(ForestLevelPlayTest, TheFirstLevelIsWonByPressesAtItsObjects)
{
    const auto tasks = Resolve<Services::TaskService>();
    Press("rubble");
    EXPECT_EQ(_states->GetState(), EGameState::Gameplay);
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("rubble")));
    Press("tree");
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("tree")));
    ASSERT_TRUE(_bed.StepUntil([&] { return StateIndex("building-site") == 1; }, 60 * 60))
        << "the site never had its Materials";
    Press("building-site");
    EXPECT_TRUE(tasks->ContainsTaskTarget(Target("building-site")));

    EXPECT_EQ(StepUntilVictory(60 * 60), 3);
    for (const auto& entry : _log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
