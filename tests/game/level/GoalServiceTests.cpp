/*
 * Checks how goals in a scene are grouped, announced, saved and restored. The fixture creates the
 * level's objects first; a test then calls Start, which resolves the service in a child scope and
 * subscribes to its two streams. Names of completed goals and "all" land in one journal, so their
 * order can be asserted. Saved entries name a goal by its scene path with sibling indexes, which
 * KeyOf computes for the goals that exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/SceneAutoInjector.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/ObjectService.h"
#include "game/level/Goal.h"
#include "game/level/GoalService.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using Services::Goal;
using Services::GoalService;

// A level of four goals: trees A, B, C share one Id, the rock D, under an inactive object, has its
// own. The service runs in a scope under the game's root scope, as in a level.
class GoalServiceTest : public ::testing::Test
{
protected:
    // Adds the goals but builds no level scope, so a test can still change the level before Start.
    // In _goals, indexes 0 to 2 are the trees A, B and C, and 3 is the rock D.
    GoalServiceTest()
    {
        _bed.BuildRoot();
        Engine::SceneObject& trees = _level.CreateChild("Trees");
        for (const char* name : {"A", "B", "C"})
        {
            _goals.push_back(&AddGoal(trees.CreateChild(name), "tree"));
        }
        Engine::SceneObject& hidden = _level.CreateChild("Hidden");
        // Deactivated before D is added, so D sits under an inactive parent when the service looks
        // for goals.
        hidden.SetActive(false);
        _goals.push_back(&AddGoal(hidden.CreateChild("D"), "rock"));
    }
    // Runs before the members are destroyed, so the scope is disposed while the level and the bed
    // still exist. The scope is null if a test never called Start.
    ~GoalServiceTest() override
    {
        if (_scope != nullptr)
        {
            _scope->Dispose();
        }
    }

    static Goal& AddGoal(Engine::SceneObject& object, const std::string& id)
    {
        Goal& goal = object.AddComponent<Goal>();
        goal.Id = id;
        return goal;
    }

    // Builds the service's scope and records what it announces, in one journal.
    GoalService& Start()
    {
        _scope = _bed.App.Root()->Resolver()->CreateChild(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                Services::CoreGameAudioService::Install(builder, {});
                Entities::ObjectService::Install(builder);
                Core::SceneAutoInjector::Install(builder, _level);
                GoalService::Install(builder);
            });
        _service = _scope->Resolve<GoalService>();
        // Subscribes only after the service is resolved, so an announcement made during its
        // construction would not reach the journal.
        Listen(*_service);
        return *_service;
    }

    // Can be called again on the same service: the earlier subscriptions stay, and the new ones
    // write to the same journal.
    void Listen(GoalService& service)
    {
        _subscriptions.push_back(service.GoalCompleted().Subscribe(
            [this](Goal* const& goal) { _journal.push_back(goal->GetSceneObject().GetName()); }));
        _subscriptions.push_back(
            service.AllGoalCompleted().Subscribe([this](const Engine::Unit&) { _journal.push_back("all"); }));
    }

    std::string KeyOf(int goal) const
    {
        return SceneObjectExtensions::GetScenePathWithSiblingIndex(
            _goals[static_cast<std::size_t>(goal)]->GetSceneObject());
    }

    GameBed _bed;
    // Initialised from _bed, which must therefore stay declared above it.
    Engine::SceneObject& _level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    std::vector<Goal*> _goals;
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<GoalService> _service;
    std::vector<Engine::DisposablePtr> _subscriptions;
    std::vector<std::string> _journal;
};

TEST_F(GoalServiceTest, AnnouncesEachGoalOnceAndTheLevelAfterTheLastInactiveOnesIncluded)
{
    GoalService& service = Start();
    // The map is keyed by Id, so the four goals make two entries: three goals under "tree" and one
    // under "rock".
    ASSERT_EQ(service.GetGoals().Size(), 2u);
    EXPECT_EQ(service.GetGoals().At("tree").size(), 3u);
    EXPECT_EQ(service.GetGoals().At("rock").size(), 1u);

    _goals[0]->SetCompleted();
    _goals[2]->SetCompleted();
    // A is already complete, so this second call must add nothing to the journal.
    _goals[0]->SetCompleted();
    _goals[1]->SetCompleted();
    // Every tree is done, but the hidden rock still holds the level.
    EXPECT_EQ(_journal, (std::vector<std::string>{"A", "C", "B"}));
    _goals[3]->SetCompleted();
    // The last goal's own name comes before "all".
    EXPECT_EQ(_journal, (std::vector<std::string>{"A", "C", "B", "D", "all"}));

    // Finished: a listener that comes now hears nothing.
    _journal.clear();
    Listen(service);
    _goals[3]->SetCompleted();
    EXPECT_TRUE(_journal.empty());
}

TEST_F(GoalServiceTest, ALevelWithoutGoalsIsNeverWon)
{
    for (Goal* goal : _goals)
    {
        Engine::Destroy(*goal);
    }
    // Lets a frame pass after the destruction, so that the goals are gone when the service is
    // built.
    _bed.Step();
    GoalService& service = Start();
    // With no goals, nothing is left open, yet this must not count as completing them all.
    EXPECT_TRUE(service.GetGoals().Empty());
    EXPECT_EQ(service.Serialize(), "[]");
    EXPECT_TRUE(_journal.empty());
}

TEST_F(GoalServiceTest, SavesEachGoalInMapOrderAndARestoreAnnouncesDuringIt)
{
    GoalService& service = Start();
    _goals[1]->SetCompleted();
    const std::string saved = service.Serialize();
    // The entries run A, B, C, D: the tree group precedes the rock, so groups are not in
    // alphabetical order of Id. Unfinished goals are saved too, with false.
    EXPECT_EQ(saved, "[{\"Item1\":\"" + KeyOf(0) + "\",\"Item2\":false},{\"Item1\":\"" + KeyOf(1) +
                         "\",\"Item2\":true},{\"Item1\":\"" + KeyOf(2) + "\",\"Item2\":false},{\"Item1\":\"" +
                         KeyOf(3) + "\",\"Item2\":false}]");
    // Each step down adds "//", the name and the sibling index: Trees is the level's first child
    // (0), and B is the second child of Trees (1).
    EXPECT_EQ(KeyOf(1), SceneObjectExtensions::GetScenePathWithSiblingIndex(_level) + "//Trees(0)//B(1)");

    _journal.clear();
    // Entries are applied in the order of the text, so D is heard before C, and A's false
    // announces nothing. B was completed earlier and is absent here, but keeps its state: once the
    // next restore completes A, none is open and "all" follows.
    service.Deserialize("[{\"Item1\":\"" + KeyOf(3) + "\",\"Item2\":true},{\"Item1\":\"" + KeyOf(0) +
                        "\",\"Item2\":false},{\"Item1\":\"" + KeyOf(2) + "\",\"Item2\":true}]");
    EXPECT_EQ(_journal, (std::vector<std::string>{"D", "C"}));
    service.Deserialize("[{\"Item1\":\"" + KeyOf(0) + "\",\"Item2\":true}]");
    EXPECT_EQ(_journal, (std::vector<std::string>{"D", "C", "A", "all"}));
}

TEST_F(GoalServiceTest, ARestoreSkipsEntriesThatNameNoGoalAndGoesOn)
{
    GoalService& service = Start();
    Engine::ScopedLogCapture log;
    service.Deserialize("[{\"Item1\":\"/Gone(0)\",\"Item2\":true},7,{\"Item1\":\"" + KeyOf(1) +
                        "\",\"Item2\":true}]");
    // The unknown path and the bare number log one error each, two in total, and only the first
    // names the path. B, after them, is still restored.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "/Gone(0)"), 1);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 2);
    EXPECT_EQ(_journal, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(_goals[1]->IsCompleted().Value());
}

TEST_F(GoalServiceTest, AnUnreadableTextRestoresNothing)
{
    GoalService& service = Start();
    // Among these are an object where the restore takes an array, and an array cut off midway.
    // Each must throw without completing a goal.
    for (const char* text : {"", "{\"Item1\":1}", "[{\"Item1\":"})
    {
        EXPECT_THROW(service.Deserialize(text), Engine::FormatException) << text;
    }
    EXPECT_TRUE(_journal.empty());
}

TEST_F(GoalServiceTest, AGoalWhoseTypeIsUnknownIsWarnedOfAndStillAnnounced)
{
    Start();
    Engine::ScopedLogCapture log;
    // Changed after the service grouped this goal under "tree", so a lookup by the new Id finds no
    // group when the goal completes.
    _goals[0]->Id = "renamed";
    _goals[0]->SetCompleted();
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Warning, "Can't find goal id"));
    EXPECT_EQ(_journal, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace Quorvane::Testing
