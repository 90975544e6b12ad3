#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/core/Log.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/StateRequirements.h"
#include "game/level/Goal.h"
#include "game/level/Resource.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::RequireWorkerWithResourcesState;
using Entities::StateController::States::StateResourceRequirement;
using EPathState = QueueBed::EPathState;
using EPathStatus = QueueBed::EPathStatus;
using Services::EResourceType;

constexpr EResourceType Materials = EResourceType::Materials;

// A road from home to its last point, where a building site stands. The stock opens with `stock`
// Materials; the rising amounts and the progress bars live in a scope between the root and the
// level.
struct SiteBed : QueueBed
{
    // The site is placed later.
    explicit SiteBed(std::int32_t stock, const std::vector<std::string>& road = {"home", "end"})
    {
        Root = Root->CreateChild(
            [](Engine::DI::ContainerBuilder& builder)
            {
                UI::CoreGame::UIFloatingResourceService::Install(builder);
                UI::CoreGame::UIProgressBarService::Install(builder);
            });
        StockSettings.StartResources = {{stock, Materials}};
        AddRoad(road);
    }
    // A site requiring `required`, followed by `after` plain states.
    SiteBed(std::int32_t stock, std::vector<Services::Resource> required, int after = 1,
            const std::vector<std::string>& road = {"home", "end"})
        : SiteBed(stock, road)
    {
        Engine::SceneObject& object = Level.CreateChild("site");
        object.AddComponent<ForwardStateController>();
        object.AddComponent<Entities::InteractiveObject>();
        auto& site = object.CreateChild("s0").AddComponent<RequireWorkerWithResourcesState>();
        site.PathState = EPathStatus::Blocked;
        site.RequireResources = std::move(required);
        for (int i = 1; i <= after; ++i)
        {
            object.CreateChild("s" + std::to_string(i)).AddComponent<RecordingState>().Journal = &Journal;
        }
        Place(object);
    }

    // Attaches the object to the road's last point; its first building site is the one watched.
    void Place(Engine::SceneObject& object)
    {
        Services::WayPoint& point = *Points.back();
        object.GetTransform().SetPosition(point.GetTransform().GetPosition());
        point.AddConnection(object);
        Controller = object.GetComponent<ForwardStateController>();
        Site = object.GetComponentInChildren<RequireWorkerWithResourcesState>(true);
    }

    // The amounts that rose over the site, oldest first: "Materials=-4".
    std::vector<std::string> Risen() const
    {
        std::vector<std::string> risen;
        for (const auto& request : Root->Resolve<UI::CoreGame::UIFloatingResourceService>()->GetRequests())
        {
            EXPECT_EQ(request.Target.Get(), Controller->GetComponent<Entities::InteractiveObject>());
            risen.push_back(request.Resources.ToString());
        }
        return risen;
    }
    std::string Missing() const { return Site->GetCurrentRequiredResources()->ToString(); }
    std::int32_t InStock() const { return Stock->GetCount(Materials); }
    // A worker carrying `count` Materials.
    ScriptedWorker& Carrier(std::int32_t count)
    {
        ScriptedWorker& worker = AddWorker(0.0f, 0.0f);
        worker.GetBag()->Push(Services::Resource{count, Materials});
        return worker;
    }

    ForwardStateController* Controller = nullptr;
    RequireWorkerWithResourcesState* Site = nullptr;
};

TEST(BuildingSiteTest, OnADirectPathEnteringTakesWhatTheStockHoldsAndAStockThatGrowsLaterCompletesIt)
{
    SiteBed bed(4, {{10, Materials}});
    EXPECT_EQ(bed.Site->GetRequirements().size(), 3u) << "no resource requirement before the first entry";
    bed.Start();
    ASSERT_EQ(bed.PathOf(*bed.Controller), EPathState::Direct);

    EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), 0.4f);
    EXPECT_EQ(bed.InStock(), 0);
    EXPECT_EQ(bed.Missing(), "Materials=6");
    EXPECT_EQ(bed.Site->Serialize(), R"({"_resources":{"Materials":6}})");
    const auto requirements = bed.Site->GetRequirements();
    ASSERT_EQ(requirements.size(), 4u);
    const auto* resources = dynamic_cast<const StateResourceRequirement*>(requirements[2].get());
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->Resources, bed.Site->GetCurrentRequiredResources()) << "the bag itself";

    bed.Stock->Push(Services::Resource{6, Materials});
    EXPECT_EQ(bed.Risen(), (std::vector<std::string>{"Materials=-4", "Materials=-6"}));
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 1);
    EXPECT_EQ(bed.InStock(), 0);
    EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), 1.0f);
}

TEST(BuildingSiteTest, BehindARubbleItTakesNothingFromTheStockUntilTheWayIsClearButWorkersStillDeliver)
{
    const struct
    {
        const char* Name;
        bool Queued;
        EPathState Expected;
    } cases[]{{"a rubble that a queued task clears", true, EPathState::InTime},
              {"a rubble without a task", false, EPathState::Blocked}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SiteBed bed(4, {{10, Materials}}, 1, {"home", "gate", "end"});
        ForwardStateController& rubble = bed.AddRubble("rubble", "gate");
        bed.Start();
        if (c.Queued)
        {
            ASSERT_EQ(bed.Tasks->TryAddTask(QueueBed::Target(rubble), false).Result,
                      Services::TaskAddResult::ETaskAddResult::Success);
        }
        ASSERT_EQ(bed.PathOf(*bed.Controller), c.Expected);
        EXPECT_EQ(bed.InStock(), 4);
        EXPECT_EQ(bed.Missing(), "Materials=10");
        bed.Stock->Push(Services::Resource{1, Materials});
        EXPECT_EQ(bed.InStock(), 5);

        ScriptedWorker& worker = bed.Carrier(3);
        bed.Site->Reserve(worker, *worker.GetBag());
        bed.Site->Unload(worker, *worker.GetBag());
        EXPECT_EQ(bed.Missing(), "Materials=7");

        rubble.CompleteCurrentState();
        ASSERT_EQ(bed.PathOf(*bed.Controller), EPathState::Direct);
        EXPECT_EQ(bed.Missing(), "Materials=2");
        EXPECT_EQ(bed.InStock(), 0);
    }
}

TEST(BuildingSiteTest, TwoWorkersWithFiveEachCoverASiteMissingEightWhichCompletesAtTheSecondUnload)
{
    SiteBed bed(0, {{8, Materials}});
    bed.Start();
    ScriptedWorker& first = bed.Carrier(5);
    ScriptedWorker& second = bed.Carrier(5);
    for (const Services::Resources& useless : {Services::Resources{{EResourceType::Food, 5}},
                                               Services::Resources{{Materials, 0}, {EResourceType::Food, 2}}})
    {
        EXPECT_FALSE(bed.Site->IsRequireSomethingFrom(useless)) << useless.ToString();
    }
    ASSERT_TRUE(bed.Site->IsRequireSomethingFrom(*first.GetBag()));

    bed.Site->Reserve(first, *first.GetBag());
    EXPECT_FALSE(bed.Site->IsFullFilledWithReserve()) << "8 - 5 leaves 3 uncovered";
    bed.Site->Reserve(second, *second.GetBag());
    EXPECT_TRUE(bed.Site->IsFullFilledWithReserve());

    bed.Site->Unload(first, *first.GetBag());
    EXPECT_EQ(first.GetBag()->ToString(), "Materials=0");
    EXPECT_EQ(bed.Missing(), "Materials=3");
    EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), 0.625f);
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 0);
    bed.Site->Unload(second, *second.GetBag());
    EXPECT_EQ(bed.Risen(), (std::vector<std::string>{"Materials=-5", "Materials=-5"}));
    EXPECT_EQ(second.GetBag()->ToString(), "Materials=0");
    EXPECT_EQ(bed.Missing(), "Materials=-2");
    EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), 1.0f) << "kept within [0, 1]";
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 1);
}

TEST(BuildingSiteTest, WorkFinishedOnTheSiteIsReportedButDoesNotCompleteIt)
{
    SiteBed bed(0, {{3, Materials}});
    bed.Start();
    int finished = 0;
    const auto watching =
        bed.Site->StateInteractFinished().Subscribe([&](const Engine::Unit&) { ++finished; });
    bed.Site->InteractFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 0);
    EXPECT_TRUE(bed.Site->IsNeedToShowHint());
}

TEST(BuildingSiteTest, ItsProgressCountsEachEntryOfTheRequirementAndASiteRequiringNothingCompletesOnEntry)
{
    const struct
    {
        const char* Name;
        std::vector<Services::Resource> Required;
        std::int32_t Stock;
        float Progress;
        int Current;
    } cases[]{
        // 1 - 2 * 5 / 5: below 0, kept at 0.
        {"one type listed twice, nothing taken", {{2, Materials}, {3, Materials}}, 0, 0.0f, 0},
        {"one type listed twice, 3 taken", {{2, Materials}, {3, Materials}}, 3, 0.2f, 0},
        {"one type listed twice, 4 taken", {{2, Materials}, {3, Materials}}, 4, 0.6f, 0},
        {"two types, 4 of 5 Materials taken", {{5, Materials}, {5, EResourceType::Food}}, 4, 0.4f, 0},
        {"nothing required", {}, 4, 1.0f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SiteBed bed(c.Stock, c.Required);
        bed.Start();
        EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), c.Progress);
        EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), c.Current);
    }
}

TEST(BuildingSiteTest, AnUnloadOnASiteThatWasLeftOnlyDropsTheReservationAndTheBagKeepsItsAmounts)
{
    SiteBed bed(0, {{5, Materials}}, 2);
    bed.Start();
    ScriptedWorker& worker = bed.Carrier(5);
    bed.Site->Reserve(worker, *worker.GetBag());
    bed.Controller->SetState(1);

    bed.Site->Unload(worker, *worker.GetBag());
    EXPECT_EQ(worker.GetBag()->ToString(), "Materials=5");
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 1) << "the state that follows did not complete";
}

TEST(BuildingSiteTest, ANewVisitForgetsTheReservationsOfTheLastAndAWorkersSecondReservationReplacesItsFirst)
{
    SiteBed bed(0, {{8, Materials}}, 2);
    bed.Start();
    ScriptedWorker& first = bed.Carrier(5);
    ScriptedWorker& second = bed.Carrier(5);
    bed.Site->Reserve(first, *first.GetBag());
    bed.Site->Reserve(second, *second.GetBag());
    ASSERT_TRUE(bed.Site->IsFullFilledWithReserve());

    bed.Controller->SetState(1);
    bed.Controller->SetState(0);
    EXPECT_FALSE(bed.Site->IsFullFilledWithReserve());
    bed.Site->Unload(first, *first.GetBag());
    EXPECT_EQ(first.GetBag()->ToString(), "Materials=5") << "a cleared reservation delivers nothing";
    EXPECT_EQ(bed.Missing(), "Materials=8");

    bed.Site->Reserve(second, *second.GetBag());
    bed.Site->Reserve(second, *second.GetBag());
    EXPECT_FALSE(bed.Site->IsFullFilledWithReserve()) << "5 of 8, promised twice";
    second.GetBag()->Push(Services::Resource{4, Materials});
    bed.Site->Reserve(second, *second.GetBag());
    EXPECT_TRUE(bed.Site->IsFullFilledWithReserve());
    bed.Site->Unload(second, *second.GetBag());
    EXPECT_EQ(second.GetBag()->ToString(), "Materials=1");
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 1);
}

TEST(BuildingSiteTest, AResumeGivesBackWhatTheSiteTookFromTheRestoredStockSoNothingIsLost)
{
    constexpr const char* Stock = R"({"_resources":{"Food":0,"Materials":5}})";
    const struct
    {
        const char* Name;
        // The site follows a plain state, which the level starts in.
        bool SiteSecond;
        std::string Saved;
        const char* Missing;
        std::int32_t InStock;
        int Current;
    } cases[]{
        {"a site the level starts in, entered again by the resume", false,
         R"({"IsCompleted":false,"CurrentStateIndex":0,"StatesData":["{\"_resources\":{\"Materials\":6}}",""]})",
         "Materials=1", 0, 0},
        {"a site only the resume enters", true,
         R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["","{\"_resources\":{\"Materials\":6}}",""]})",
         "Materials=1", 0, 1},
        {"a site saved as completed", false,
         R"({"IsCompleted":false,"CurrentStateIndex":1,"StatesData":["{\"_resources\":{\"Materials\":0}}",""]})",
         "Materials=0", 5, 1},
        {"a site saved with an unreadable text", false,
         R"({"IsCompleted":false,"CurrentStateIndex":0,"StatesData":["{",""]})", "Materials=5", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Engine::ScopedLogCapture log;
        SiteBed bed(2, {{10, Materials}}, 1);
        RequireWorkerWithResourcesState* site = bed.Site;
        if (c.SiteSecond)
        {
            // A plain first state, before the site.
            Engine::SceneObject& first = bed.Controller->GetSceneObject().CreateChild("first");
            first.AddComponent<RecordingState>().PathState = EPathStatus::Blocked;
            first.SetSiblingIndex(0);
        }
        bed.Start();
        bed.Resume({{"resource-service", Stock}, {bed.Controller->Key(), c.Saved}});
        EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), c.Current);
        EXPECT_EQ(site->GetCurrentRequiredResources()->ToString(), c.Missing);
        EXPECT_EQ(bed.InStock(), c.InStock);
    }
}

TEST(BuildingSiteTest, TheShippedSiteTakesItsMaterialsThenIsBuiltIntoTheHouseWithItsGoal)
{
    SiteBed bed(6);
    auto loading = bed.Platform.Assets().LoadAssetAsync<Engine::Content::Template>(
        "Assets/Game/Objects/building-site.template");
    ASSERT_TRUE(bed.StepUntil([&] { return loading.IsDone(); }, 10));
    ASSERT_NE(loading.Result(), nullptr);
    Engine::SceneObject& house = Engine::Content::Instantiate(*loading.Result(), &bed.Level);
    bed.Place(house);
    ASSERT_NE(bed.Site, nullptr);
    EXPECT_NE(house.GetComponent<Services::Goal>(), nullptr);
    bed.Start();

    EXPECT_EQ(bed.InStock(), 0);
    ASSERT_EQ(bed.Controller->GetCurrentStateIndex(), 1) << "the site took its 6 Materials";
    bed.Controller->GetCurrentState().InteractFinished();
    EXPECT_EQ(bed.Controller->GetCurrentStateIndex(), 2);
    EXPECT_TRUE(bed.Controller->IsCompleted());
}

}  // namespace
}  // namespace Quorvane::Testing
