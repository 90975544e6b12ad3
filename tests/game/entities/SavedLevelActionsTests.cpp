#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/SavedActions.h"
#include "game/entities/SavedLevelActionsService.h"
#include "tests/game/level/WorkerBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Services::SavedLevelActionsService;

constexpr const char* EmptyActions = R"({"$type":"Services.BaseSavedAction[], Quorvane","$values":[]})";

// Two objects of three states in a real level scope, and the level's saved actions.
struct ActionsLevel
{
    ActionsLevel()
    {
        Bed.AddPoint("p0", 0.0f, 0.0f);
        const std::vector<WorkerBed::StateSpec> states(3, WorkerBed::Done());
        Bed.AddObject("well", "p0", states);
        Bed.AddObject("mill", "p0", states);
        Bed.Start();
        Actions = Bed.Get<SavedLevelActionsService>();
    }

    ForwardStateController& Controller(const char* name)
    {
        return *Bed.Level.FindChild(name)->GetComponent<ForwardStateController>();
    }
    std::shared_ptr<Services::BaseSavedAction> Complete(const char* name)
    {
        auto action = std::make_shared<Services::CompleteStateControllerStateSavedAction>();
        action->Guid = Controller(name).GetGuid();
        return action;
    }
    std::shared_ptr<Services::BaseSavedAction> Set(const char* name, std::int32_t index)
    {
        auto action = std::make_shared<Services::SetStateControllerStateSavedAction>();
        action->Guid = Controller(name).GetGuid();
        action->StateIndex = index;
        return action;
    }

    WorkerBed Bed;
    std::shared_ptr<SavedLevelActionsService> Actions;
};

class SavedLevelActionsTest : public ::testing::Test
{
protected:
    ForwardStateController& Controller(const char* name) { return _level.Controller(name); }
    std::shared_ptr<Services::BaseSavedAction> Complete(const char* name) { return _level.Complete(name); }
    std::shared_ptr<Services::BaseSavedAction> Set(const char* name, std::int32_t index)
    {
        return _level.Set(name, index);
    }

    ActionsLevel _level;
    WorkerBed& _bed = _level.Bed;
    std::shared_ptr<SavedLevelActionsService> _actions = _level.Actions;
};

TEST(SavedLevelActionsResumeTest, AnInterruptedLevelKeepsOnlyThePendingActionAndTheResumeCarriesItOutOnce)
{
    std::string saved;
    std::string millKey;
    {
        ActionsLevel interrupted;
        EXPECT_EQ(interrupted.Actions->PushAction(interrupted.Complete("well")), 1);
        EXPECT_EQ(interrupted.Actions->PushAction(interrupted.Set("mill", 2)), 2);
        interrupted.Actions->RemoveAction(1);
        saved = interrupted.Actions->Serialize();
        millKey = interrupted.Controller("mill").GetGuid();
    }
    EXPECT_EQ(saved, R"({"$type":"Services.BaseSavedAction[], Quorvane","$values":[{"$type":)"
                     R"("Services.SetStateControllerStateSavedAction, Quorvane","Guid":")" +
                         millKey + R"(","StateIndex":2}]})");

    ActionsLevel resumed;
    Engine::ScopedLogCapture log;
    resumed.Bed.Resume({{"SavedLevelActionsService", saved}});
    EXPECT_EQ(resumed.Controller("mill").GetCurrentStateIndex(), 2);
    EXPECT_EQ(resumed.Controller("well").GetCurrentStateIndex(), 0);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "Deserializing actions: " + saved));
    // What a resume reads is carried out, not kept: the next save holds nothing, and resuming
    // from it does nothing.
    const std::string next = resumed.Actions->Serialize();
    EXPECT_EQ(next, EmptyActions);
    resumed.Bed.Resume({{"SavedLevelActionsService", next}});
    EXPECT_EQ(resumed.Controller("mill").GetCurrentStateIndex(), 2);
    // Ids start at 1 in every level.
    EXPECT_EQ(resumed.Actions->PushAction(resumed.Complete("well")), 1);
}

TEST_F(SavedLevelActionsTest, ActionsRunAfterEveryObjectRestoredItsOwnState)
{
    _actions->PushAction(Complete("well"));
    const std::string saved = _actions->Serialize();

    Engine::ScopedLogCapture log;
    // The well's own text brings it to state 1; the completion then moves it on from there.
    _bed.Resume({{"SavedLevelActionsService", saved},
                 {Controller("well").Key(),
                  R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","",""]})"}});
    EXPECT_EQ(Controller("well").GetCurrentStateIndex(), 2);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "Completing state controller state"));
}

TEST_F(SavedLevelActionsTest, AnActionForAControllerThatIsGoneCostsOnlyItself)
{
    auto lost = std::make_shared<Services::CompleteStateControllerStateSavedAction>();
    lost->Guid = "/Level/barn";
    _actions->PushAction(lost);
    _actions->PushAction(Set("mill", 1));
    const std::string saved = _actions->Serialize();

    Engine::ScopedLogCapture log;
    _bed.Resume({{"SavedLevelActionsService", saved}});
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "/Level/barn"));
    EXPECT_EQ(Controller("mill").GetCurrentStateIndex(), 1);
}

TEST_F(SavedLevelActionsTest, NoPendingActionsSaveATypedEmptyArray)
{
    EXPECT_EQ(_actions->Serialize(), EmptyActions);
    EXPECT_EQ(_actions->PushAction(Complete("well")), 1);
    _actions->RemoveAction(1);
    // Ids are never reused within the level.
    EXPECT_EQ(_actions->PushAction(Complete("well")), 2);
    _actions->RemoveAction(2);
    // Removing what is not there changes nothing.
    _actions->RemoveAction(7);
    EXPECT_EQ(_actions->Serialize(), EmptyActions);
    _bed.Resume({{"SavedLevelActionsService", EmptyActions}});
    EXPECT_EQ(Controller("well").GetCurrentStateIndex(), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
