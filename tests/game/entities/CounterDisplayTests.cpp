/*
 * Checks the numbers that world labels show for what still lies ahead in an object's states:
 * interactive states, visits through a GoTo loop, or resources. A display asks its value provider
 * for the number, while the storage counter sums the rewards itself. Tests build the object, label
 * and counter, start the bed, then complete states and read the label after each move. Everything
 * a counter depends on is set before the start, because the first value is read right after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/WorldTextLabel.h"
#include "game/entities/ActionSceneScope.h"
#include "game/entities/CounterCondition.h"
#include "game/entities/GotoState.h"
#include "game/entities/InteractiveStatesCounterProvider.h"
#include "game/entities/SimpleAndGotoStateWithCounterProvider.h"
#include "game/entities/StateControllerCounterDisplay.h"
#include "game/entities/StaticCondition.h"
#include "game/entities/StorageResourceCounter.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace Entities::StateController::States;
using Entities::StateControllerCounterDisplay;
using Entities::StorageResourceCounter;
using Entities::StateController::ActionSceneScope;
using Entities::StateController::EStateScope;
using Entities::StateController::ForwardStateController;
using Services::EResourceType;
using Lines = std::vector<std::string>;
using EMode = StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider::EMode;

// An object with a counter label "label" below it, in a level scope that holds the level's
// variables.
struct CounterBed
{
    // Label points to the label of the object added last. A test with several objects must keep
    // the earlier pointers itself.
    ForwardStateController& AddObject(std::size_t states, const std::string& name = "storage")
    {
        ForwardStateController& object = Bed.AddObject(name, states);
        Label = &object.GetSceneObject().CreateChild("label").AddComponent<Engine::WorldTextLabel>();
        return object;
    }
    // A display of `provider` on `object`, showing on the label.
    StateControllerCounterDisplay& AddDisplay(
        ForwardStateController& object,
        std::shared_ptr<StateControllerCounterDisplay::CounterValueProvider> provider)
    {
        auto& display = object.GetSceneObject().AddComponent<StateControllerCounterDisplay>();
        display.ValueProvider = std::move(provider);
        display.TargetText = Label;
        return display;
    }
    void Start()
    {
        // Adds the scene scope to the level's container, for counters that keep their value in the
        // level's store.
        Bed.Start([](Engine::DI::ContainerBuilder& builder) { ActionSceneScope::Install(builder); });
    }

    StateControllerBed Bed;
    Engine::WorldTextLabel* Label = nullptr;
};

struct CounterDisplayTest : ::testing::Test, CounterBed
{
};

TEST_F(CounterDisplayTest, TheInteractiveStatesAheadAreCountedAsTheControllerMovesOn)
{
    ForwardStateController& object = AddObject(4);
    const EStateInteractState kinds[]{EStateInteractState::Interactable, EStateInteractState::NotInteractable,
                                      EStateInteractState::Interactable,
                                      EStateInteractState::NotInteractable};
    for (int i = 0; i < 4; ++i)
    {
        StateControllerBed::StateOf(object, i).InteractState = kinds[i];
    }
    AddDisplay(object, std::make_shared<StateControllerCounterDisplay::InteractiveStatesCounterProvider>());
    Start();
    // States 0 and 2 are interactable, and the current state counts. Once state 0 is completed,
    // state 2 is the one left.
    EXPECT_EQ(Label->GetText(), "2");
    object.CompleteCurrentState();
    EXPECT_EQ(Label->GetText(), "1");
}

// A harvest giving 10 Food, a GoTo counter with CounterValue 3 going back to the harvest while
// false, and a last state; without the GoTo state its place holds a plain state.
struct GotoCounterBed : CounterBed
{
    explicit GotoCounterBed(bool withGoto = true)
    {
        // Added with no states, since the three children below become its states in the order they
        // are created: harvest, goto, done.
        ForwardStateController& object = AddObject(0);
        Object = &object;
        Engine::SceneObject& harvest = object.GetSceneObject().CreateChild("harvest");
        auto& harvestState = harvest.AddComponent<RecordingState>();
        harvestState.PathState = EStatePathStatus::Free;
        harvestState.GiveResources = {{10, EResourceType::Food}};
        Engine::SceneObject& branch = object.GetSceneObject().CreateChild("goto");
        Engine::SceneObject& done = object.GetSceneObject().CreateChild("done");
        done.AddComponent<RecordingState>().PathState = EStatePathStatus::Free;
        // Created even without a GoTo state, so tests can set it up in either case.
        Counter = std::make_shared<CounterCondition>();
        Counter->CounterValue = 3;
        if (withGoto)
        {
            Goto = &branch.AddComponent<GotoState>();
            Goto->PathState = EStatePathStatus::Free;
            Goto->Condition = Counter;
            // False leads back to the harvest and true on to the last state, which makes the loop
            // that the provider has to count.
            Goto->FalseState = &harvest;
            Goto->TrueState = &done;
        }
        else
        {
            branch.AddComponent<RecordingState>().PathState = EStatePathStatus::Free;
        }
        Provider = std::make_shared<StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider>();
        AddDisplay(object, Provider);
    }

    ForwardStateController* Object = nullptr;
    GotoState* Goto = nullptr;
    std::shared_ptr<CounterCondition> Counter;
    std::shared_ptr<StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider> Provider;
};

TEST(GotoCounterTest, AGotoCounterShowsTheVisitsLeftOrTheResourcesTheyStillGive)
{
    struct Case
    {
        const char* Name;
        EMode Mode;
        EStateScope Scope;
        Lines Shown;
    };
    // With CounterValue 3 the harvest is visited once and then three times more, so the label
    // starts at 4 visits, or 4 x 10 = 40 Food. The two further cases keep the count in other
    // stores and must show the same numbers.
    const Case cases[]{
        {"visits", EMode::Interacts, EStateScope::StateController, {"4", "3", "2", "1", "0"}},
        {"resources", EMode::Resources, EStateScope::StateController, {"40", "30", "20", "10", "0"}},
        {"visits counted in the level's store",
         EMode::Interacts,
         EStateScope::Scene,
         {"4", "3", "2", "1", "0"}},
        {"visits counted in the GoTo state's store",
         EMode::Interacts,
         EStateScope::State,
         {"4", "3", "2", "1", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GotoCounterBed test;
        test.Provider->Mode = c.Mode;
        test.Counter->stateScope = c.Scope;
        test.Start();
        Lines shown{test.Label->GetText()};
        // Four completions give the four further labels: the GoTo state moves on by itself, and
        // the object counts as completed once it reaches the last state. A condition that never
        // became true would keep this loop running for ever.
        while (!test.Object->IsCompleted())
        {
            test.Object->CompleteCurrentState();
            shown.push_back(test.Label->GetText());
        }
        EXPECT_EQ(shown, c.Shown);
    }
}

TEST(GotoCounterTest, WithoutAGotoStateOrACounterTheProviderReportsTheAssertionAndShowsZero)
{
    struct Case
    {
        const char* Name;
        bool KeepsGoto;
        const char* Assertion;
    };
    const Case cases[]{
        {"no GoTo state", false, "_gotoState != null"},
        {"a GoTo state without a counter", true, "_counterCondition != null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GotoCounterBed test(c.KeepsGoto);
        if (c.KeepsGoto)
        {
            // The GoTo state stays but its condition is no longer a counter, so the provider gets
            // past its first assertion and fails the second.
            test.Goto->Condition = std::make_shared<StaticCondition>();
        }
        // Starts capturing after the object is built, so the errors counted come from the start.
        Engine::ScopedLogCapture log;
        test.Start();
        EXPECT_EQ(test.Label->GetText(), "0");
        const Lines errors = log->Messages(Engine::ELogLevel::Error);
        // Must stop the test on failure, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.Assertion), std::string::npos) << errors[0];
        test.Object->CompleteCurrentState();
        // The label stays at zero after a move as well, and the object can still go on.
        EXPECT_EQ(test.Label->GetText(), "0");
    }
}

TEST_F(CounterDisplayTest, TheRewardsAheadAreSummedOverEveryType)
{
    ForwardStateController& object = AddObject(3);
    StateControllerBed::StateOf(object, 0).GiveResources = {{2, EResourceType::Food},
                                                            {3, EResourceType::Materials}};
    StateControllerBed::StateOf(object, 1).GiveResources = {{4, EResourceType::Food}};
    object.GetSceneObject().AddComponent<StorageResourceCounter>().TargetText = Label;
    Start();
    // 2 Food + 3 Materials + 4 Food = 9, the current state's reward included. Completing the first
    // state takes off its 5 and leaves 4.
    EXPECT_EQ(Label->GetText(), "9");
    object.CompleteCurrentState();
    EXPECT_EQ(Label->GetText(), "4");
}

TEST_F(CounterDisplayTest, ALabelOnAMirroredObjectIsFlippedBackAndADisplayWithoutALabelDoesNothing)
{
    struct Case
    {
        const char* Name;
        float ScaleX;
        bool Storage;
        // The label's expected local scale: under a parent at -1, a local -1 multiplies to 1 and
        // the text reads the right way round.
        float LabelScaleX;
    };
    const Case cases[]{
        {"a mirrored display", -1.0f, false, -1.0f},
        {"a mirrored storage counter", -1.0f, true, -1.0f},
        {"a display on a plain object", 1.0f, false, 1.0f},
    };
    std::vector<Engine::WorldTextLabel*> labels;
    for (const Case& c : cases)
    {
        ForwardStateController& object = AddObject(2, c.Name);
        object.GetSceneObject().GetTransform().SetLocalScale({c.ScaleX, 1.0f, 1.0f});
        if (c.Storage)
        {
            object.GetSceneObject().AddComponent<StorageResourceCounter>().TargetText = Label;
        }
        else
        {
            AddDisplay(object,
                       std::make_shared<StateControllerCounterDisplay::InteractiveStatesCounterProvider>());
        }
        // Kept here because the next AddObject replaces Label.
        labels.push_back(Label);
    }
    // Its label exists, but the display's target is cleared and the storage counter is given none,
    // so neither component is tied to it.
    ForwardStateController& unlabelled = AddObject(2, "unlabelled");
    unlabelled.GetSceneObject().GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    AddDisplay(unlabelled,
               std::make_shared<StateControllerCounterDisplay::InteractiveStatesCounterProvider>())
        .TargetText = nullptr;
    unlabelled.GetSceneObject().AddComponent<StorageResourceCounter>();
    // A marker text: if either component wrote to this label, it would be replaced.
    Label->SetText("kept");
    Engine::ScopedLogCapture log;
    Start();
    // A move makes both components face a change without a label, and not just the start.
    unlabelled.CompleteCurrentState();
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(labels[i]->GetSceneObject().GetTransform().GetLocalScale().X, cases[i].LabelScaleX);
    }
    EXPECT_EQ(Label->GetText(), "kept");
    // The parent is mirrored, yet this label keeps its scale, since no component has it as a
    // target.
    EXPECT_EQ(Label->GetSceneObject().GetTransform().GetLocalScale().X, 1.0f);
    // A missing label is allowed and must not be logged as an error.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
