#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/data/JsonParser.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "game/common/GlobalContextService.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/SavedLevelActionsService.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/level/ITaskTarget.h"
#include "game/level/ResourceService.h"
#include "game/level/Resources.h"
#include "game/level/Task.h"
#include "game/level/TaskService.h"
#include "game/level/Worker.h"
#include "game/save/SceneData.h"
#include "game/ui/level/PauseWindow.h"
#include "tests/game/content/ForestRun.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using EGameState = ForestRun::EGameState;
using ETaskStatus = Services::Task::ETaskStatus;
using Entities::StateController::States::RequireWorkerWithResourcesState;

std::vector<Services::Worker*> Workers(ForestRun& run)
{
    return run.Bed.Runtime.GetSceneManager().FindObjectsOfType<Services::Worker>(true);
}

// The workers carrying a collected reward.
std::vector<Services::Worker*> Carriers(ForestRun& run)
{
    std::vector<Services::Worker*> carriers;
    for (Services::Worker* worker : Workers(run))
    {
        if (!worker->GetBag()->IsEmpty())
        {
            carriers.push_back(worker);
        }
    }
    return carriers;
}

RequireWorkerWithResourcesState* Site(const ForestRun& run, std::string_view name)
{
    return dynamic_cast<RequireWorkerWithResourcesState*>(
        &run.Target(name).GetStateController().GetCurrentState());
}

// One worker chops the tree while the other, back from the rubble, brings its Materials to the
// building site, which has had none yet.
void ExpectChoppingAndCarrying(ForestRun& run)
{
    Services::ITaskTarget& tree = run.Target("tree");
    const auto task = run.Resolve<Services::TaskService>()->GetTaskForTarget(tree);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Status().Value(), ETaskStatus::Running);
    int choppers = 0;
    for (Services::Worker* worker : Workers(run))
    {
        choppers += worker->GetCurrentInteractState() == &tree.GetStateController().GetCurrentState() ? 1 : 0;
    }
    EXPECT_EQ(choppers, 1);
    ASSERT_EQ(Carriers(run).size(), 1u);
    EXPECT_GT(Carriers(run).front()->GetBag()->GetCount(Services::EResourceType::Materials), 0);
    const RequireWorkerWithResourcesState* site = Site(run, "building-site");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->GetCurrentRequiredResources()->GetCount(Services::EResourceType::Materials), 6);
}

// The tree's Materials went to the site, which had all it needed; the rest of them is still on
// its way home.
void ExpectBetweenDeliveries(ForestRun& run)
{
    EXPECT_TRUE(run.Target("tree").GetStateController().IsCompleted());
    EXPECT_EQ(run.Target("building-site").GetStateController().GetCurrentStateIndex(), 1);
    ASSERT_EQ(Carriers(run).size(), 1u);
    EXPECT_GT(Carriers(run).front()->GetBag()->GetCount(Services::EResourceType::Materials), 0);
}

// The sawmill's cart is on its way to the broken bridge, which its arrival sets to be repaired: an
// effect only the saved level action keeps.
void ExpectCartOnItsWay(ForestRun& run)
{
    Services::ITaskTarget& sawmill = run.Target("sawmill");
    const auto* planks = dynamic_cast<Entities::StateController::States::SpawnRunnerState*>(
        &sawmill.GetStateController().GetCurrentState());
    ASSERT_NE(planks, nullptr);
    ASSERT_NE(planks->GetRunner(), nullptr);
    EXPECT_TRUE(planks->GetRunner()->GetRunnerObject().IsActiveInHierarchy());
    EXPECT_EQ(run.Target("bridge").GetStateController().GetCurrentStateIndex(), 0);
    EXPECT_EQ(run.Resolve<Services::SavedLevelActionsService>()->Count(), 1u);
}

struct InterruptCase
{
    // Played from the level's first touch; the player quits once it is done.
    const char* Played;
    // What Played must have reached for the quit to land where the case means it to.
    void (*ExpectAtQuit)(ForestRun&);
    // Played after the resume, from the pause window to the victory.
    const char* Resumed;
    // The stock at the victory: what an uninterrupted play of the level ends with.
    const char* FinalStock;
    // The forest levels won before this one, written into the save before the first start.
    int Passed = 0;
    // The object a pending arrival moves one state on at the resume; none when nothing is on its
    // way.
    const char* Arrival = nullptr;
};

std::ostream& operator<<(std::ostream& out, const InterruptCase& interrupt)
{
    return out << interrupt.Played;
}

// The saved text of the object with `key`; throws std::runtime_error naming the key when the save
// has none.
const std::string& Text(const Common::SceneData::Texts& saved, const std::string& key)
{
    const std::string* text = saved.Find(key);
    if (text == nullptr)
    {
        throw std::runtime_error("The save holds no text for " + key);
    }
    return *text;
}

// Reads the JSON text `text` of a saved object; a failure names it.
nlohmann::json ReadJson(const std::string& text)
{
    const auto parsed = Engine::Data::JsonParser::Parse<nlohmann::json>(text);
    EXPECT_TRUE(parsed.Ok()) << text;
    return parsed.Ok() ? parsed.Value : nlohmann::json::object();
}

// The resumed level against the texts saved at the quit: the clock, the controllers, the workers,
// the sites, the queue and the stock, where every resource saved is somewhere now.
void ExpectResumedAsSaved(ForestRun& resumed, const Common::SceneData::Texts& saved, int savedStars,
                          const char* arrival)
{
    const auto registry = resumed.Resolve<Engine::Data::TypeRegistry>();
    const auto bag = [&](const std::string& text)
    {
        const auto read = Engine::Data::JsonSerializer(*registry).ReadPlain<Services::Resources>(text);
        EXPECT_NE(read, nullptr) << text;
        return read != nullptr ? *read : Services::Resources{};
    };

    EXPECT_EQ(resumed.States->GetState(), EGameState::Gameplay);
    EXPECT_TRUE(resumed.Resolve<Core::Services::PauseService>()->IsPaused().Value());
    EXPECT_NE(resumed.Resolve<UI::CoreGame::CoreGameWindowManager>()
                  ->TryGetWindow<UI::CoreGame::PauseWindow>()
                  .Get(),
              nullptr);

    const auto clock = resumed.Resolve<Services::TimeService>();
    const nlohmann::json time = ReadJson(Text(saved, "time-service"));
    EXPECT_FLOAT_EQ(clock->GetDevTime(), time.at("Item2").get<float>());
    EXPECT_FLOAT_EQ(clock->GetRestTime(), time.at("Item3").get<float>());
    EXPECT_EQ(clock->GetStarCount(), savedStars);

    const auto tasks = resumed.Resolve<Services::TaskService>();
    for (Services::ITaskTarget* target : resumed.Resolve<Entities::ObjectService>()->GetAllTaskTargets())
    {
        EXPECT_FALSE(tasks->ContainsTaskTarget(*target)) << target->GetSceneObject().GetScenePath();
    }

    Services::Resources carried;
    for (Services::Worker* worker : Workers(resumed))
    {
        const Services::Worker::SaveData data =
            Services::Worker::ReadSaveData(*registry, Text(saved, worker->Key()));
        const Engine::Vector3 position = worker->GetSceneObject().GetTransform().GetPosition();
        EXPECT_FLOAT_EQ(position.X, data.Position.X) << worker->Key();
        EXPECT_FLOAT_EQ(position.Y, data.Position.Y) << worker->Key();
        carried.Push(data.RecoverResources);
    }

    // What the sites took at the resume: their saved missing amounts less the current ones.
    Services::Resources taken;
    for (Entities::StateController::IStateController* controller :
         resumed.Resolve<Entities::ObjectService>()->GetAllStateControllers())
    {
        const nlohmann::json state = ReadJson(Text(saved, controller->GetGuid()));
        // The pending arrival is carried out once, after the restore.
        const int arrived = arrival != nullptr && controller->GetSceneObject().GetName() == arrival ? 1 : 0;
        EXPECT_EQ(controller->GetCurrentStateIndex(), state.at("CurrentStateIndex").get<int>() + arrived)
            << controller->GetSceneObject().GetScenePath();
        EXPECT_EQ(controller->IsCompleted(), state.at("IsCompleted").get<bool>())
            << controller->GetSceneObject().GetScenePath();
        const auto* forward = dynamic_cast<Entities::StateController::ForwardStateController*>(controller);
        if (forward == nullptr)
        {
            continue;
        }
        const auto states = forward->GetStates();
        for (std::size_t index = 0; index < states.size(); ++index)
        {
            const auto* site = dynamic_cast<const RequireWorkerWithResourcesState*>(states[index]);
            const std::string missing = state.at("StatesData").at(index).get<std::string>();
            if (site == nullptr || missing.empty())
            {
                continue;
            }
            taken.Push(bag(missing));
            ASSERT_NE(site->GetCurrentRequiredResources(), nullptr)
                << controller->GetSceneObject().GetScenePath();
            taken.Pull(*site->GetCurrentRequiredResources());
        }
    }
    for (const auto& [type, count] : taken.Enumerate())
    {
        EXPECT_GE(count, 0) << "a site lost what it had";
    }

    // Saved stock + refunded reservations + carried rewards = the stock now + what the sites took.
    Services::Resources balance = bag(Text(saved, "resource-service"));
    balance.Push(bag(Text(saved, "task-service")));
    balance.Push(carried);
    balance.Pull(resumed.Resolve<Services::ResourceService>()->GetResourcesCopy());
    balance.Pull(taken);
    for (const auto& [type, count] : balance.Enumerate())
    {
        EXPECT_EQ(count, 0) << "resources lost (above 0) or made (below 0): " << balance.ToString();
    }
}

class ForestLevelInterruptTest : public ::testing::TestWithParam<InterruptCase>
{
};

// The player quits in the middle of the level; the next start resumes it paused, with everything
// where the save put it and every resource accounted for. Played on from there, the level is won
// with the stock an uninterrupted play ends with: nothing on its way was lost or counted twice.
TEST_P(ForestLevelInterruptTest, TheNextStartResumesTheLevelAsItWasSavedAndItIsWon)
{
    const InterruptCase& interrupt = GetParam();
    Engine::Testing::TempFolder folder;
    if (interrupt.Passed > 0)
    {
        ForestRun::WritePassedLevels(folder.Path(), interrupt.Passed);
    }
    Common::SceneData::Texts saved;
    int savedStars = 0;
    {
        ForestRun run(folder.Path());
        ASSERT_TRUE(run.StepUntilWaiting());
        run.Player->Play(LevelScript::Load(interrupt.Played));
        interrupt.ExpectAtQuit(run);
        const auto texts =
            run.Resolve<Services::GameSaveService>()->GetSaveObjectSync().SceneData.GetSceneData(
                run.Resolve<Services::GlobalContextService>()->GetCurrentLocation());
        ASSERT_TRUE(texts.has_value());
        saved = *texts;
        savedStars = run.Resolve<Services::TimeService>()->GetStarCount();
        run.Quit();
        EXPECT_EQ(run.Errors(), std::vector<std::string>{});
    }

    ForestRun resumed(folder.Path());
    ASSERT_TRUE(
        resumed.Bed.StepUntil([&] { return resumed.States->GetState() == EGameState::Gameplay; }, 60));
    ExpectResumedAsSaved(resumed, saved, savedStars, interrupt.Arrival);
    EXPECT_EQ(resumed.Resolve<Services::SavedLevelActionsService>()->Count(), 0u);

    // From the resume on, the object the arrival moved on changes only by work ordered on it: a
    // second application would move it on by itself, or set it back.
    int arrivedIndex = -1;
    Engine::DisposablePtr watch;
    if (interrupt.Arrival != nullptr)
    {
        Services::ITaskTarget& target = resumed.Target(interrupt.Arrival);
        arrivedIndex = target.GetStateController().GetCurrentStateIndex();
        watch = target.GetStateController().StateChanged().Subscribe(
            [&](const Engine::Unit&)
            {
                const int index = target.GetStateController().GetCurrentStateIndex();
                EXPECT_GT(index, arrivedIndex) << interrupt.Arrival;
                EXPECT_TRUE(resumed.Resolve<Services::TaskService>()->ContainsTaskTarget(target))
                    << interrupt.Arrival << " moved on to " << index << " with no work ordered on it";
                arrivedIndex = index;
            });
    }

    resumed.Player->Play(LevelScript::Load(interrupt.Resumed));
    EXPECT_GE(resumed.StepUntilVictory(60 * 60), 1);
    EXPECT_TRUE(resumed.Resolve<Services::GoalService>()->AreAllCompleted());
    EXPECT_EQ(resumed.Resolve<Services::ResourceService>()->GetResourcesCopy().ToString(),
              interrupt.FinalStock);
    EXPECT_EQ(resumed.Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Forest, ForestLevelInterruptTest,
    ::testing::Values(InterruptCase{"forest-1-quit-while-chopping", ExpectChoppingAndCarrying,
                                    "forest-1-resume-chopping", "Food=5,Materials=2"},
                      InterruptCase{"forest-1-quit-between-deliveries", ExpectBetweenDeliveries,
                                    "forest-1-resume-between-deliveries", "Food=5,Materials=2"},
                      InterruptCase{"forest-3-quit-cart-on-its-way", ExpectCartOnItsWay,
                                    "forest-3-resume-cart-on-its-way", "Food=0,Materials=0", 2, "bridge"}));

}  // namespace
}  // namespace Quorvane::Testing
