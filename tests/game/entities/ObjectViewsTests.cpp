/*
 * Checks the views that hang on a level object: the availability sign, the build and upgrade
 * marker, the progress bar over chosen states and the skeleton animation that follows delivered
 * resources. A shared bed lays a road with an object at its end, and the tests or the derived beds
 * add views to it before StartViews installs the level services and resolves them. After that the
 * tests mostly change the stock, the task queue or the controller's state and read what is shown.
 * Many answers are expected at once; where time matters it is moved by stepping frames or by
 * advancing the skeleton.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonComponent.h"
#include "engine/animation/SkeletonData.h"
#include "engine/content/ContentBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/ActionHandlerStandard.h"
#include "game/entities/AviabilityDisplay.h"
#include "game/entities/BuildUpgradeMarker.h"
#include "game/entities/CustomProgressBarController.h"
#include "game/entities/CustomReturnAnimationSwitcher.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/level/AviabilityService.h"
#include "game/level/Resource.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::EStateInteractState;
using Services::EResourceType;
using Services::Resource;
using UI::CoreGame::UIProgressBarService;
using EPathStatus = QueueBed::EPathStatus;

// A road home - end, a level stock that opens empty, and the level services the views use: the
// availability answers, the task queue and the progress bars.
struct ViewsBed : QueueBed
{
    ViewsBed() { AddRoad({"home", "end"}); }

    // An object standing on the road's end with `states` states; its first state asks for
    // {Food 3}.
    ForwardStateController& AddShed(int states = 3)
    {
        // `states` must be at least 1, since state 0 is given its requirement right after. The
        // other states ask for nothing.
        ForwardStateController& shed = AddTarget(
            "shed", "end", std::vector<EPathStatus>(static_cast<std::size_t>(states), EPathStatus::Blocked));
        State(shed, 0).RequireResources = {{3, EResourceType::Food}};
        return shed;
    }
    // A child "sign" of `parent` carrying T with the children "a" to "d" as its sign objects.
    template <class T>
    T& AddSign(Engine::SceneObject& parent)
    {
        // The component goes on the parent of the four sign children, so hiding the view's object
        // hides them together while each child keeps its own flag. The caller still has to connect
        // the children to the view's fields.
        Engine::SceneObject& sign = parent.CreateChild("sign");
        for (const char* name : {"a", "b", "c", "d"})
        {
            sign.CreateChild(name);
        }
        return sign.AddComponent<T>();
    }
    static Engine::SceneObject& Child(Engine::Component& component, const char* name)
    {
        // The child must exist, as the result is dereferenced; the names made by AddSign are "a"
        // to "d".
        return *component.GetSceneObject().FindChild(name);
    }

    void StartViews()
    {
        // The qualified name starts the level with exactly the services listed here. StockSettings
        // is read during this call, so a test that wants other settings has to change them before
        // it.
        StateControllerBed::Start(
            [this](Engine::DI::ContainerBuilder& builder)
            {
                Entities::LevelContextService::Install(builder);
                Entities::ObjectService::Install(builder);
                Services::WorkerService::Install(builder);
                Services::ResourceService::Install(builder, StockSettings);
                Services::AviabilityService::Install(builder);
                Services::TaskService::Install(builder, {});
                UI::CoreGame::UIIconOverObjectService::Install(builder);
                UI::CoreGame::UIErrorTaskDrawer::Install(builder);
                UIProgressBarService::Install(builder);
                UI::CoreGame::UIFloatingResourceService::Install(builder);
            });
        // The services exist only once the container is built, so the pointers are filled after
        // the start. Tests therefore push resources and add tasks after StartViews.
        Workers = Scope->Resolve<Services::WorkerService>();
        Stock = Scope->Resolve<Services::ResourceService>();
        Tasks = Scope->Resolve<Services::TaskService>();
        Bars = Scope->Resolve<UIProgressBarService>();
    }

    std::shared_ptr<UIProgressBarService> Bars;
};

// "sign on" / "sign off" / "hidden": the sign object's state and which of its two signs shows.
std::string Shown(const Entities::AviabilityDisplay& display)
{
    // The display's own flag is tested first because the two signs keep their flags while their
    // parent is hidden, and reading them alone would report a sign that nobody sees.
    if (!display.GetSceneObject().IsActiveSelf())
    {
        return "hidden";
    }
    const bool on = display.OnState->IsActiveSelf();
    const bool off = display.OffState->IsActiveSelf();
    // No test expects this text, so a display with both signs on or both off fails its comparison
    // with a readable message.
    return on == off ? "both or neither" : (on ? "sign on" : "sign off");
}

TEST(AviabilityDisplayTest, HidesWhileATaskIsQueuedAndShowsTheOffSignWhileTheStockLacksTheStatesResources)
{
    ViewsBed bed;
    ForwardStateController& shed = bed.AddShed();
    auto& display = bed.AddSign<Entities::AviabilityDisplay>(shed.GetSceneObject());
    display.OnState = &ViewsBed::Child(display, "a");
    display.OffState = &ViewsBed::Child(display, "b");
    bed.StartViews();
    bed.AddWorker(0.0f, 0.0f);
    EXPECT_EQ(display.GetStateController(), &shed);
    EXPECT_EQ(Shown(display), "sign off") << "{Food 3} against an empty stock";

    // Exactly the amount the state asks for, so the limit itself counts as enough. The sign
    // changes with no frame stepped.
    bed.Stock->Push(Resource{3, EResourceType::Food});
    EXPECT_EQ(Shown(display), "sign on");

    const auto task = bed.Tasks->TryAddTask(QueueBed::Target(shed), true).Task;
    ASSERT_TRUE(task);
    EXPECT_EQ(Shown(display), "hidden");
    // Cancelling alone does not bring the sign back; the task leaves the queue in the following
    // step. That the sign then reads on and not off shows that the three Food are in the stock
    // again.
    bed.Tasks->TryCancelTask(task);
    EXPECT_EQ(Shown(display), "hidden") << "the cancelled task is still in the queue";
    bed.Step();
    EXPECT_EQ(Shown(display), "sign on") << "the task left the queue and gave its Food back";

    // The second state asks for nothing; a state that cannot be tapped hides the sign (as the
    // controller's last state always is).
    shed.SetState(1);
    EXPECT_EQ(Shown(display), "sign on");
    // Changed while state 1 is current, so the display meets it on entering state 0. The stock
    // still holds the three Food, which leaves the tap rule as the reason for hiding.
    QueueBed::State(shed, 0).InteractState = EStateInteractState::NotInteractable;
    shed.SetState(0);
    EXPECT_EQ(Shown(display), "hidden");
}

TEST(AviabilityDisplayTest,
     FollowsTheAvailabilityAnswersOnlyWhileShownAndKeepsItsOtherSubscriptionsWhileHidden)
{
    ViewsBed bed;
    ForwardStateController& shed = bed.AddShed();
    // A sign elsewhere in the level, naming its object.
    Engine::SceneObject& holder = bed.Level.CreateChild("signs");
    auto& display = bed.AddSign<Entities::AviabilityDisplay>(holder);
    // The sign is not below the shed here, so the display has to find its controller through
    // Target.
    display.Target = &shed.GetSceneObject();
    display.OnState = &ViewsBed::Child(display, "a");
    display.OffState = &ViewsBed::Child(display, "b");
    bed.StartViews();
    ASSERT_EQ(Shown(display), "sign off");

    display.GetSceneObject().SetActive(false);
    bed.Stock->Push(Resource{3, EResourceType::Food});
    EXPECT_EQ(Shown(display), "hidden") << "an answer that changed is not followed while hidden";
    // The off sign is read directly, because Shown stops at "hidden" before it looks at the signs.
    // It is still on although the stock now has enough, which proves that the change was not
    // followed.
    EXPECT_TRUE(display.OffState->IsActiveSelf());

    // A state change is followed all the same, and shows the sign again.
    shed.SetState(1);
    EXPECT_EQ(Shown(display), "sign on");
    // Empties the stock again so that state 0 lacks its Food. The push after it then shows that
    // the display follows the stock once more after having been hidden.
    bed.Stock->Pull(Resource{3, EResourceType::Food});
    shed.SetState(0);
    EXPECT_EQ(Shown(display), "sign off");
    bed.Stock->Push(Resource{3, EResourceType::Food});
    EXPECT_EQ(Shown(display), "sign on");
}

TEST(AviabilityDisplayTest, WithoutAControllerAssertsAndShowsNothing)
{
    // Declared before the bed, so that it is already capturing when the views report their errors
    // during the start.
    Engine::ScopedLogCapture log;
    ViewsBed bed;
    Engine::SceneObject& holder = bed.Level.CreateChild("signs");
    auto& display = bed.AddSign<Entities::AviabilityDisplay>(holder);
    auto& marker = bed.AddSign<Entities::BuildUpgradeMarker>(holder);
    bed.StartViews();
    // One message from each of the two views. The marker logs the same text as the display, so a
    // single search counts both.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error, "Assert: State controller is null in AviabilityDisplay"),
              2);
    EXPECT_EQ(display.GetStateController(), nullptr);
    EXPECT_EQ(marker.GetStateController(), nullptr);
    // Without a controller there is nothing to answer for, and a change of the stock must leave
    // the object as active as it was.
    bed.Stock->Push(Resource{3, EResourceType::Food});
    EXPECT_TRUE(display.GetSceneObject().IsActiveSelf());
}

// Which of the marker's four signs show: build on, build off, upgrade on, upgrade off.
std::string MarkerSigns(const Entities::BuildUpgradeMarker& marker)
{
    // One digit for each sign, so "0100" means that only the build off sign is on. The digits are
    // the signs' own flags and do not tell whether the marker itself is hidden.
    std::string shown;
    for (const auto& sign : {marker.BuildSprites.On, marker.BuildSprites.Off, marker.UpgradeSprites.On,
                             marker.UpgradeSprites.Off})
    {
        shown += sign->IsActiveSelf() ? "1" : "0";
    }
    return shown;
}

TEST(BuildUpgradeMarkerTest, ShowsTheBuildSignsUpToBuildMaxStateAndTheUpgradeSignsAfterIt)
{
    ViewsBed bed;
    ForwardStateController& shed = bed.AddShed(5);
    for (int i = 0; i < 5; ++i)
    {
        QueueBed::State(shed, i).RequireResources = {{3, EResourceType::Food}};
    }
    auto& marker = bed.AddSign<Entities::BuildUpgradeMarker>(shed.GetSceneObject());
    // The limit is inclusive: states 0, 1 and 2 show build signs and state 3 is the first with
    // upgrade signs.
    marker.BuildMaxState = 2;
    marker.BuildSprites = {&ViewsBed::Child(marker, "a"), &ViewsBed::Child(marker, "b")};
    marker.UpgradeSprites = {&ViewsBed::Child(marker, "c"), &ViewsBed::Child(marker, "d")};
    bed.StartViews();

    // The last state of a finite controller cannot be tapped, which hides the marker there.
    const std::vector<std::string> lacking{"0100", "0100", "0100", "0001"};
    // Each state is checked twice, lacking and then stocked. State 2 goes from "0100" to "1000"
    // and state 3 from "0001" to "0010". The loop stops at 3 because state 4 is the last one.
    const std::vector<std::string> stocked{"1000", "1000", "1000", "0010"};
    for (int i = 0; i < 4; ++i)
    {
        shed.SetState(i);
        EXPECT_EQ(MarkerSigns(marker), lacking[static_cast<std::size_t>(i)]) << "state " << i;
        bed.Stock->Push(Resource{3, EResourceType::Food});
        EXPECT_EQ(MarkerSigns(marker), stocked[static_cast<std::size_t>(i)]) << "state " << i;
        // Takes the three Food out again, or the next state would start with enough and miss its
        // lacking row.
        bed.Stock->Pull(Resource{3, EResourceType::Food});
    }
}

// An object with five states, s0 to s3 its bar's key states, and the bar on the object.
struct BarBed : ViewsBed
{
    BarBed()
        : Shed(AddShed(5))
        , Bar(Shed.GetSceneObject().AddComponent<Entities::CustomProgressBarController>())
    {
        // Removes the requirement AddShed gave the first state, so none of the five states asks
        // for resources in these tests.
        QueueBed::State(Shed, 0).RequireResources = {};
        for (int i = 0; i < 4; ++i)
        {
            // State 4 is left out, so moving to it is how the tests leave the key states. The list
            // is filled before the start, since the bar is expected to be there right after it.
            Bar.KeyStates.emplace_back(&QueueBed::State(Shed, i).GetSceneObject());
        }
        StartViews();
    }

    // The providers of the live bars.
    std::vector<const UI::CoreGame::IProgressBarProvider*> Live() const
    {
        // Providers are collected as plain pointers so that a test can compare the whole list with
        // the address of its own component, which covers both the number of bars and their owner.
        std::vector<const UI::CoreGame::IProgressBarProvider*> live;
        for (const auto& bar : Bars->GetBars())
        {
            live.push_back(bar->GetProvider().get());
        }
        return live;
    }

    // Shed has to be declared before Bar: members are initialised in this order, and Bar is added
    // to the object that Shed sits on.
    ForwardStateController& Shed;
    Entities::CustomProgressBarController& Bar;
};

TEST(CustomProgressBarTest, StepsThroughTheKeyStatesAndIsRemovedHalfASecondAfterLeavingThem)
{
    BarBed bed;
    const std::vector<const UI::CoreGame::IProgressBarProvider*> own{&bed.Bar};
    ASSERT_EQ(bed.Live(), own);
    EXPECT_EQ(bed.Bars->GetBars()[0]->GetType(), UIProgressBarService::EProgressBarType::Tapable);
    EXPECT_EQ(bed.Bars->GetBars()[0]->GetSteps(), 4);
    for (int i = 0; i < 4; ++i)
    {
        bed.Shed.SetState(i);
        // Progress is the index among the four key states divided by 4: 0, 0.25, 0.5 and 0.75.
        // Leaving them for state 4 gives the full 1.
        EXPECT_FLOAT_EQ(bed.Bar.GetProgress(), 0.25f * static_cast<float>(i));
        EXPECT_EQ(bed.Live(), own) << "one bar throughout";
    }
    EXPECT_EQ(bed.Bar.GetPosition(), QueueBed::State(bed.Shed, 3).GetProgressBarPosition());

    bed.Shed.SetState(4);
    EXPECT_FLOAT_EQ(bed.Bar.GetProgress(), 1.0f);
    // The component lets go of its bar at once, while the service keeps it in the list for another
    // half second.
    EXPECT_EQ(bed.Bar.GetProgressBar(), nullptr);
    // Checks both sides of the limit: 29 frames are about 0.483 s and the bar is still listed, and
    // the thirtieth brings it to 0.5 s.
    bed.Step(29);
    EXPECT_EQ(bed.Live(), own) << "29 frames of 1/60 s";
    bed.Step(1);
    EXPECT_TRUE(bed.Live().empty());
}

TEST(CustomProgressBarTest, AReturnIntoAKeyStateWithinTheHalfSecondKeepsTheBar)
{
    BarBed bed;
    const auto bar = bed.Bar.GetProgressBar();
    bed.Shed.SetState(4);
    // 12 frames are 0.2 s, well inside the half second, so the removal is still pending when state
    // 1 is entered.
    bed.Step(12);
    bed.Shed.SetState(1);
    EXPECT_EQ(bed.Bar.GetProgressBar(), bar);
    EXPECT_FLOAT_EQ(bed.Bar.GetProgress(), 0.25f);
    // A full second, far more than the 0.3 s that were left. If the return had not cancelled the
    // removal, the bar would be gone by now.
    bed.Step(60);
    ASSERT_EQ(bed.Bars->GetBars().size(), 1u) << "the removal was called off";
    EXPECT_EQ(bed.Bars->GetBars()[0], bar);

    // Leaving again removes it as before.
    bed.Shed.SetState(4);
    bed.Step(30);
    EXPECT_TRUE(bed.Live().empty());
    bed.Shed.SetState(2);
    ASSERT_EQ(bed.Live().size(), 1u) << "a later return makes a new bar";
    EXPECT_NE(bed.Bars->GetBars()[0], bar);
}

TEST(CustomProgressBarTest, IsRemovedAtOnceWithTheComponentAndAssertsWithoutAController)
{
    Engine::ScopedLogCapture log;
    BarBed bed;
    Engine::SceneObject& lone = bed.Level.CreateChild("lone");
    // This component is added after the start, so the test initialises it by hand. Its object has
    // no controller, which produces the one error expected in this test.
    lone.AddComponent<Entities::CustomProgressBarController>().Initialize();
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "Assert: State controller is null: /Level/lone"));

    // Leaving the key states first puts the half-second removal in motion, and the component is
    // then destroyed while that is pending. One step must be enough to take the bar away.
    bed.Shed.SetState(4);
    Engine::Destroy(bed.Bar);
    EXPECT_EQ(bed.Live().size(), 1u) << "the object is destroyed at the end of the frame";
    bed.Step();
    EXPECT_TRUE(bed.Live().empty());
    // 40 frames run past the time at which the pending removal would have been due. The error
    // count stays at the one logged for "lone", so nothing left over reported a failure.
    bed.Step(40);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1);
}

// A building site missing {Materials 4} on the road's end, the switcher on the site's state with a
// skeleton below it.
struct SwitcherBed : ViewsBed
{
    SwitcherBed()
    {
        Engine::SceneObject& object = Level.CreateChild("site");
        object.AddComponent<ForwardStateController>();
        object.AddComponent<Entities::InteractiveObject>();
        Engine::SceneObject& state = object.CreateChild("s0");
        Site = &state.AddComponent<Entities::StateController::States::RequireWorkerWithResourcesState>();
        Site->PathState = EPathStatus::Blocked;
        // With a need of four, each delivered Materials adds a share of 0.25.
        Site->RequireResources = {{4, EResourceType::Materials}};
        object.CreateChild("s1").AddComponent<RecordingState>();
        Switcher = &state.AddComponent<Entities::CustomReturnAnimationSwitcher>();
        // Each entry lists names that are played one after another and a flag that says whether
        // the last of them loops. Three entries make the index run from 0 to 2.
        Switcher->Animations = {{{"pile"}, true}, {{"hammer", "build"}, true}, {{"finish", "done"}, false}};
        auto data = std::make_shared<Engine::Animation::SkeletonData>();
        for (const char* name : {"pile", "hammer", "build", "finish", "done"})
        {
            // The 0.5 is matched by the tests, which advance the skeleton by the same amount to
            // get from one name of an entry to the next.
            data->Animations.push_back({name, 0.5f, {}});
        }
        // Hidden until the test shows it: its skeleton is built when its object first shows.
        View = &state.CreateChild("view");
        View->SetActive(false);
        Skeleton = &View->AddComponent<Engine::Animation::SkeletonAnimation>();
        Skeleton->SetSkeletonData(data);
        // Connecting the site to the road's last point and placing it there completes the object.
        // This runs in the constructor, so a test can still change the site before it calls
        // StartViews.
        Points.back()->AddConnection(object);
        object.GetTransform().SetPosition(Points.back()->GetTransform().GetPosition());
    }

    // "hammer" or "build loop": what track 0 plays.
    std::string Playing() const
    {
        // The view has to have been shown before this is called, because the animation state is
        // dereferenced. A track that plays nothing gives an empty text.
        const auto entry = Skeleton->GetAnimationState()->GetCurrent(0);
        return entry == nullptr ? "" : entry->GetAnimationName() + (entry->GetLoop() ? " loop" : "");
    }
    // Deliveries go to the level's stock and not to the site, so the tests also cover the way from
    // the stock to the site's progress.
    void Deliver(std::int32_t count) { Stock->Push(Resource{count, EResourceType::Materials}); }

    Entities::StateController::States::RequireWorkerWithResourcesState* Site = nullptr;
    Entities::CustomReturnAnimationSwitcher* Switcher = nullptr;
    Engine::SceneObject* View = nullptr;
    Engine::Animation::SkeletonAnimation* Skeleton = nullptr;
};

TEST(CustomReturnAnimationSwitcherTest, FollowsTheDeliveredShareOnceTheSkeletonHasItsAnimationState)
{
    SwitcherBed bed;
    bed.StartViews();
    // With the view hidden there is no animation state to play on, and -1 means that no entry has
    // been chosen yet, even after several frames.
    bed.Step(3);
    EXPECT_EQ(bed.Switcher->GetCurrentAnimationIndex(), -1);
    bed.View->SetActive(true);
    bed.Step();
    EXPECT_EQ(bed.Playing(), "pile loop");
    // Kept to compare by identity: starting the same entry again would put a new track entry in
    // its place, though the name would read the same.
    const auto pile = bed.Skeleton->GetAnimationState()->GetCurrent(0);

    // 2 x 0.25 = 0.5 goes to entry 0, and a value within the entry does not start it again.
    bed.Deliver(1);
    EXPECT_FLOAT_EQ(bed.Site->Progress().Value(), 0.25f);
    EXPECT_EQ(bed.Skeleton->GetAnimationState()->GetCurrent(0), pile);
    // The share is now 0.5, and 2 x 0.5 = 1 goes to entry 1. The factor 2 is the last index of the
    // three entries. Exact halves go to the even index, which is why 0.5 stays at 0 while 1.5
    // becomes 2.
    bed.Deliver(1);
    EXPECT_EQ(bed.Playing(), "hammer");
    bed.Skeleton->Advance(0.5f);
    EXPECT_EQ(bed.Playing(), "build loop") << "only the last name loops";
    const auto build = bed.Skeleton->GetAnimationState()->GetCurrent(0);
    // Reports the same share once more. A restart would jump back from "build" to "hammer".
    bed.Site->UpdateProgress();
    EXPECT_EQ(bed.Skeleton->GetAnimationState()->GetCurrent(0), build);

    // 2 x 0.75 = 1.5 goes to entry 2, which does not loop.
    bed.Deliver(1);
    EXPECT_EQ(bed.Playing(), "finish");
    bed.Skeleton->Advance(0.5f);
    EXPECT_EQ(bed.Playing(), "done");
    EXPECT_EQ(bed.Switcher->GetCurrentAnimationIndex(), 2);
}

TEST(CustomReturnAnimationSwitcherTest,
     KeepsAShareOutsideTheRangeOnTheNearestEntryAndWithoutEntriesPlaysNothing)
{
    SwitcherBed bed;
    // The other order from the test before: the view is shown before the services start, and one
    // step still leads to the first entry.
    bed.View->SetActive(true);
    bed.StartViews();
    bed.Step();
    ASSERT_EQ(bed.Playing(), "pile loop");
    // A share of 1.5 would give 2 x 1.5 = 3, past the last index, and is held at 2. A share of -1
    // would give -2 and is held at 0.
    bed.Switcher->Switch(1.5f);
    EXPECT_EQ(bed.Switcher->GetCurrentAnimationIndex(), 2);
    EXPECT_EQ(bed.Playing(), "finish");
    bed.Switcher->Switch(-1.0f);
    EXPECT_EQ(bed.Switcher->GetCurrentAnimationIndex(), 0);

    // With an empty list the call must leave things as they are: the index stays 0 and is not set
    // back to -1, and the running animation goes on.
    bed.Switcher->Animations.clear();
    bed.Switcher->Switch(0.5f);
    EXPECT_EQ(bed.Switcher->GetCurrentAnimationIndex(), 0);
    EXPECT_EQ(bed.Playing(), "pile loop");
}

// The shipped building site shows a bar of two steps through its site and building states, and
// its pile grows with the Materials delivered.
TEST(BuildingSiteViewsTest, TheShippedSiteStepsItsBarAndGrowsItsPile)
{
    // Captures from before the site is created, so errors raised while it is instantiated or
    // started are seen by the loop at the end.
    Engine::ScopedLogCapture log;
    ViewsBed bed;
    Engine::SceneObject& object = Engine::Content::Instantiate(
        *bed.LoadTemplate("Assets/Game/Objects/building-site.template").Asset(), &bed.Level);
    object.GetTransform().SetPosition(bed.Points.back()->GetTransform().GetPosition());
    bed.Points.back()->AddConnection(object);
    // The finished house shakes the level's camera, which this bed has not: its handler is
    // silenced so the bar's and the pile's own errors are the ones watched.
    object.FindChild("house")
        ->GetComponent<Entities::StateController::Handlers::ActionHandlerStandard>()
        ->StateEnter = nullptr;
    bed.StartViews();
    bed.Step();
    auto& bar = *object.GetComponent<Entities::CustomProgressBarController>();
    // The argument true includes inactive objects in the search, so the skeleton is found whether
    // or not its object is showing.
    auto& skeleton = *object.GetComponentInChildren<Engine::Animation::SkeletonAnimation>(true);
    const auto playing = [&skeleton]
    { return skeleton.GetAnimationState()->GetCurrent(0)->GetAnimationName(); };
    ASSERT_EQ(bed.Bars->GetBars().size(), 1u);
    EXPECT_EQ(bed.Bars->GetBars()[0]->GetSteps(), 2);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.0f);
    EXPECT_EQ(playing(), "empty");

    // The change to "stack" is immediate, but "half" follows only when "stack" has played out,
    // which the advance by 0.6 s brings about.
    bed.Stock->Push(Resource{3, EResourceType::Materials});
    EXPECT_EQ(playing(), "stack");
    skeleton.Advance(0.6f);
    EXPECT_EQ(playing(), "half");
    bed.Stock->Push(Resource{3, EResourceType::Materials});
    // Six Materials in all complete the site state, and the controller moves to the second of the
    // two key states: 1 / 2 = 0.5. It is still the same single bar.
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.5f) << "the site is built up: the building state";
    EXPECT_EQ(bed.Bars->GetBars().size(), 1u);

    auto& controller = *object.GetComponent<ForwardStateController>();
    // Completing the building state leaves the key states, so progress becomes 1, and the 30
    // frames after it are the half second for which the bar stays listed.
    controller.CompleteCurrentState();
    EXPECT_FLOAT_EQ(bar.GetProgress(), 1.0f);
    bed.Step(30);
    EXPECT_TRUE(bed.Bars->GetBars().empty());
    // Looks at the entries one by one and not just at their number, so a failure prints the
    // message of the error that was logged.
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
