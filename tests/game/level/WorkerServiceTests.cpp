/*
 * Checks how the worker registry counts, orders and picks workers, with scripted workers whose
 * status the tests set by hand and whose booster calls are recorded. The fixture lays the road,
 * starts the bed and counts the registry's change announcements. Tests then create workers,
 * register them in a chosen order and query the registry, because that order decides indices,
 * lists and ties.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/WorkerService.h"
#include "tests/game/fakes/ScriptedWorker.h"
#include "tests/game/level/WayPointBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::EWorkerType;
using Services::Worker;
using Booster = Worker::BoosterType;

// A road a-b-c-d-e one unit apart, a target object on e, a point that no link reaches, and the
// registry over the graph.
class WorkerServiceTest : public ::testing::Test
{
protected:
    WorkerServiceTest()
    {
        // The registry member already exists at this point, since member initializers run before
        // the constructor body. It is therefore created over a graph that has no points yet, and
        // the road laid here has to be picked up later.
        _bed.AddRoad({"a", "b", "c", "d", "e"});
        _target = &_bed.Attach("e", "target");
        _bed.AddPoint("island", 0, 10);
        _bed.Start();
        _changes = _registry->Changed().Subscribe([this](const Engine::Unit&) { ++Changes; });
    }

    // A scripted worker of `type` standing on `point`, not registered.
    ScriptedWorker& AddWorker(const std::string& point, EWorkerType type = EWorkerType::Standard)
    {
        // The object is named after its point, so two workers on "b" share the name "worker-b".
        // Tests tell them apart by reference.
        Engine::SceneObject& object =
            _bed.AddObject("worker-" + point, _bed.Point(point).GetTransform().GetPosition());
        ScriptedWorker& worker = object.AddComponent<ScriptedWorker>();
        worker.Type = type;
        return worker;
    }

    WayPointBed _bed;
    Engine::SceneObject* _target = nullptr;
    // The aliasing constructor of shared_ptr shares ownership of the graph's scene object while
    // pointing at the graph component. The registry thus keeps the whole object alive, and the
    // component is not deleted on its own.
    std::shared_ptr<Services::WorkerService> _registry =
        std::make_shared<Services::WorkerService>(std::shared_ptr<Services::WayPointPathGraph>(
            _bed.Graph.GetSceneObject().shared_from_this(), &_bed.Graph));
    int Changes = 0;

private:
    Engine::DisposablePtr _changes;
};

TEST_F(WorkerServiceTest, CountsAKindOnlyOnceOneOfItsWorkersRegistered)
{
    ScriptedWorker& hero = AddWorker("a", EWorkerType::Morvath);
    // A required count of 0 is still refused while the kind has no list. After one registration
    // and removal the list remains, empty, so the same question is answered with true further
    // down.
    EXPECT_FALSE(_registry->HasWorkers(EWorkerType::Morvath, 0));
    EXPECT_EQ(_registry->GetFreeWorkers(EWorkerType::Morvath).size(), 0u);

    _registry->RegisterWorker(hero);
    _registry->RemoveWorker(hero);

    EXPECT_TRUE(_registry->HasWorkers(EWorkerType::Morvath, 0));
    EXPECT_FALSE(_registry->HasWorkers(EWorkerType::Morvath, 1));
    EXPECT_FALSE(_registry->IsRegistered(hero));
    EXPECT_EQ(_registry->GetWorkerIndex(hero), -1);
    // One announcement for the registration and one for the removal.
    EXPECT_EQ(Changes, 2);
    // A kind without a list is left alone and announces nothing.
    _registry->RemoveWorker(AddWorker("b", EWorkerType::Elvarin));
    EXPECT_EQ(Changes, 2);
}

TEST_F(WorkerServiceTest, AnswersCountsFreeWorkersAndIndicesInRegistrationOrder)
{
    ScriptedWorker& first = AddWorker("a");
    ScriptedWorker& hero = AddWorker("b", EWorkerType::Elvarin);
    ScriptedWorker& second = AddWorker("c");
    for (Worker* worker : std::vector<Worker*>{&first, &hero, &second})
    {
        _registry->RegisterWorker(*worker);
    }
    first.Status = Worker::EStatus::Busy;

    EXPECT_TRUE(_registry->HasWorkers(EWorkerType::Standard, 2));
    EXPECT_FALSE(_registry->HasFreeWorkers(EWorkerType::Standard, 2));
    EXPECT_TRUE(_registry->HasFreeWorkers(EWorkerType::Standard, 1));
    EXPECT_EQ(_registry->GetFreeWorker(EWorkerType::Standard), &second);
    EXPECT_EQ(_registry->GetWorkerOfType(EWorkerType::Standard), &first);
    EXPECT_EQ(_registry->GetWorkerOfType(EWorkerType::Morvath), nullptr);
    // Indices count within a kind: second was registered third overall but is the second Standard
    // worker, hence 1, while hero is the first of its own kind, hence 0.
    EXPECT_EQ(_registry->GetWorkerIndex(second), 1);
    EXPECT_EQ(_registry->GetWorkerIndex(hero), 0);
    // Kinds in the order of their first registration.
    EXPECT_EQ(_registry->GetAllWorkers(), (std::vector<Worker*>{&first, &second, &hero}));
    // Read when asked, not when registered.
    first.Status = Worker::EStatus::Free;
    EXPECT_EQ(_registry->GetFreeWorkers(EWorkerType::Standard), (std::vector<Worker*>{&first, &second}));
    // Three registrations, three announcements. The two changes of Status in between are not
    // announced.
    EXPECT_EQ(Changes, 3);
}

TEST_F(WorkerServiceTest, NearestFreeWorkerGoesByPathLengthAndRegistrationOrder)
{
    // Path lengths to the target on e are 4 from a, 1 from d and 3 from b. The busy worker is the
    // nearest, and the farthest one is registered first, so neither plain distance nor plain
    // registration order gives the expected answers.
    ScriptedWorker& far = AddWorker("a");
    ScriptedWorker& nearBusy = AddWorker("d");
    ScriptedWorker& tieFirst = AddWorker("b");
    ScriptedWorker& tieSecond = AddWorker("b");
    for (Worker* worker : std::vector<Worker*>{&far, &nearBusy, &tieFirst, &tieSecond})
    {
        _registry->RegisterWorker(*worker);
    }
    nearBusy.Status = Worker::EStatus::Busy;

    // The busy worker nearest to the target hides nobody; of two at one length the first counts.
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), &tieFirst);
    // Each winner is made busy in turn, which walks through the ranking: the other worker at
    // length 3, then the one at length 4, then nobody.
    tieFirst.Status = Worker::EStatus::Busy;
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), &tieSecond);
    tieSecond.Status = Worker::EStatus::Busy;
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), &far);
    far.Status = Worker::EStatus::Busy;
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), nullptr);
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Morvath, *_target), nullptr);
}

TEST_F(WorkerServiceTest, AFreeWorkerWithoutAPathIsChosenWhenNoFreeWorkerHasOne)
{
    // Registered before the connected worker, so it would win if a missing path were treated as
    // length 0 or as a tie.
    ScriptedWorker& stranded = AddWorker("island");
    ScriptedWorker& connected = AddWorker("a");
    _registry->RegisterWorker(stranded);
    _registry->RegisterWorker(connected);

    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), &connected);
    connected.Status = Worker::EStatus::Busy;
    EXPECT_EQ(_registry->GetNearestFreeWorker(EWorkerType::Standard, *_target), &stranded);
}

TEST_F(WorkerServiceTest, RunningBoostersReachLaterWorkersUntilEveryInstanceStopped)
{
    ScriptedWorker& early = AddWorker("a");
    _registry->RegisterWorker(early);
    // The running instances go 1, 2, then 1 after the first stop. The late worker joins at 1 and
    // receives a single apply, the second stop brings the count to 0, and the last worker receives
    // nothing.
    _registry->ApplyBooster(Booster::Speed);
    _registry->ApplyBooster(Booster::Speed);
    _registry->StopBooster(Booster::Speed);

    ScriptedWorker& late = AddWorker("b");
    _registry->RegisterWorker(late);
    _registry->StopBooster(Booster::Speed);
    ScriptedWorker& last = AddWorker("c");
    _registry->RegisterWorker(last);

    // A registered worker is passed every call, repeats included; the counting matters only for
    // those who join later.
    EXPECT_EQ(early.Calls, (std::vector<std::string>{"ApplyBooster Speed", "ApplyBooster Speed",
                                                     "StopBooster Speed", "StopBooster Speed"}));
    EXPECT_EQ(late.Calls, (std::vector<std::string>{"ApplyBooster Speed", "StopBooster Speed"}));
    EXPECT_TRUE(last.Calls.empty());
}

}  // namespace
}  // namespace Quorvane::Testing
