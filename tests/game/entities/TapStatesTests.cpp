#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Colliders2D.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ResolverExtensions.h"
#include "framework/extensions/InputServiceClickListener.h"
#include "game/entities/DropTapState.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/TapState.h"
#include "game/level/GameStateManager.h"
#include "game/level/ResourceService.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UITapObjectService.h"
#include "tests/game/level/ClearingBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::StateController::ForwardStateController;
using Entities::StateController::States::DropTapState;
using Entities::StateController::States::EStateInteractState;
using Entities::StateController::States::EStatePathStatus;
using Entities::StateController::States::State;
using Entities::StateController::States::StateBuilder;
using Entities::StateController::States::TapState;
using Services::EResourceType;
using UI::CoreGame::UITapObjectService;

// Objects of the clearing's lower meadow, empty ground the camera sees, ended by the player's taps.
// The clearing's home, the start object, has a porch that is a task target: a collected reward
// rises over it.
class TapStatesTest : public ::testing::Test
{
protected:
    TapStatesTest()
    {
        const auto states = _bed.Resolve<Services::GameStateManager>();
        _bed.StepUntil([&] { return states->GetState() == Services::GameStateManager::EGameState::Waiting; });
        _porch = &_bed.Object("home").CreateChild("porch").AddComponent<Entities::InteractiveObject>();
    }

    // An object at `at` whose controller has `kinds` states of kind T first (each with a unit box
    // over its foot and `reward` to give), then `plain` plain ones, started by the level's scope in
    // the order the scene's injector starts authored objects.
    template <class T>
    ForwardStateController& AddObject(const std::string& name, Engine::Vector3 at,
                                      std::vector<Services::Resource> reward = {}, int kinds = 1,
                                      int plain = 1)
    {
        Engine::SceneObject& object = _bed.Runtime.GetSceneManager().CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& controller = object.AddComponent<ForwardStateController>();
        auto& target = object.AddComponent<Entities::InteractiveObject>();
        std::vector<Engine::Component*> started;
        for (int i = 0; i < kinds; ++i)
        {
            Engine::SceneObject& child = object.CreateChild("s" + std::to_string(i));
            auto& state = child.AddComponent<T>();
            state.PathState = EStatePathStatus::Free;
            state.GiveResources = reward;
            state.TaskMarkerSettings.Position = {0.0f, 1.5f, 0.0f};
            auto& box = child.AddComponent<Engine::BoxCollider2D>();
            box.SetSize({1.0f, 1.0f});
            box.SetOffset({0.0f, 0.5f});
            started.push_back(&state);
        }
        for (int i = kinds; i < kinds + plain; ++i)
        {
            auto& after = object.CreateChild("s" + std::to_string(i)).AddComponent<State>();
            after.PathState = EStatePathStatus::Free;
            after.InteractState = EStateInteractState::NotInteractable;
            started.push_back(&after);
        }
        started.push_back(&target);
        started.push_back(&controller);
        for (Engine::Component* component : started)
        {
            Core::ResolverExtensions::InjectAndInitialize(*_bed.Scope->Resolver(), *component);
        }
        return controller;
    }

    ForwardStateController& AddBush(std::int32_t food = 3, int plain = 1)
    {
        return AddObject<DropTapState>("bush", {3.5f, -4.5f, 0.0f}, {{food, EResourceType::Food}}, 1, plain);
    }

    static DropTapState& DropTapOf(ForwardStateController& controller)
    {
        return dynamic_cast<DropTapState&>(controller.GetCurrentState());
    }
    static void Click(const UITapObjectService::TapObjectController& bubble)
    {
        bubble.GetView()->GetComponent<Core::Extensions::InputServiceClickListener>()->ProcessClick();
    }

    std::int32_t Food() const { return _stock->GetCount(EResourceType::Food); }
    // The rewards that rose so far, over the porch or from a point: "porch Food=3", "point Food=3".
    std::vector<std::string> Risen() const
    {
        std::vector<std::string> risen;
        for (const auto& request : _bed.Resolve<UI::CoreGame::UIFloatingResourceService>()->GetRequests())
        {
            risen.push_back(std::string(request.Target.Get() == _porch ? "porch " : "point ") +
                            request.Resources.ToString());
        }
        return risen;
    }
    // The collected sounds playing now.
    static int CollectedSounds()
    {
        int playing = 0;
        for (const auto* source :
             Engine::Runtime::Current().GetSceneManager().FindObjectsOfType<Engine::Audio::AudioSource>())
        {
            if (source->IsPlaying() && source->GetClip() != nullptr &&
                source->GetClip()->Name.ends_with("/ResourceCollected.wav"))
            {
                ++playing;
            }
        }
        return playing;
    }

    Engine::ScopedLogCapture _log;
    ClearingBed _bed;
    std::shared_ptr<Services::ResourceService> _stock = _bed.Resolve<Services::ResourceService>();
    std::shared_ptr<UITapObjectService> _bubbles = _bed.Resolve<UITapObjectService>();
    Entities::InteractiveObject* _porch = nullptr;
};

// Both kinds are told apart from the plain state and make no task on a tap.
TEST_F(TapStatesTest, BothKindsAreKnownAndAreNotInteractable)
{
    ForwardStateController& chest = AddObject<TapState>("chest", {2.0f, -3.0f, 0.0f});
    ForwardStateController& bush = AddBush();
    const auto& tap = dynamic_cast<const TapState&>(chest.GetCurrentState());
    EXPECT_EQ(StateBuilder::GetStateType(&tap), StateBuilder::EStateType::Tap);
    EXPECT_EQ(StateBuilder::GetStateType(&DropTapOf(bush)), StateBuilder::EStateType::DropTap);
    EXPECT_EQ(tap.GetInteractState(), EStateInteractState::NotInteractable);
    EXPECT_EQ(DropTapOf(bush).GetInteractState(), EStateInteractState::NotInteractable);
}

// A tap on another object leaves a tap state as it is; a tap on its own object completes it, and
// only it: the tap state entered next waits for a tap of its own.
TEST_F(TapStatesTest, ATapStateCompletesAtATapOnItsOwnObjectOnly)
{
    ForwardStateController& chest = AddObject<TapState>("chest", {2.0f, -3.0f, 0.0f}, {}, 2);
    ForwardStateController& lid = AddObject<TapState>("lid", {4.0f, -3.0f, 0.0f});
    const Engine::Vector3 onChest{2.0f, -2.5f, 0.0f};

    _bed.Tap({4.0f, -2.5f, 0.0f});
    EXPECT_EQ(lid.GetCurrentStateIndex(), 1);
    _bed.Tap(_bed.Object("rubble").GetTransform().GetPosition() + Engine::Vector3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(chest.GetCurrentStateIndex(), 0);

    _bed.Tap(onChest);
    EXPECT_EQ(chest.GetCurrentStateIndex(), 1);
    _bed.Frame(3);
    EXPECT_EQ(chest.GetCurrentStateIndex(), 1);
    _bed.Tap(onChest);
    EXPECT_EQ(chest.GetCurrentStateIndex(), 2);
    EXPECT_EQ(_log->Count(Engine::ELogLevel::Error), 0);
}

// A drop-tap state without rewards shows no bubble and stays until something else moves it on.
TEST_F(TapStatesTest, ADropTapStateWithoutRewardsShowsNoBubble)
{
    ForwardStateController& bare = AddObject<DropTapState>("bare", {3.5f, -4.5f, 0.0f});
    EXPECT_TRUE(bare.GetCurrentState().IsEntered());
    EXPECT_TRUE(_bubbles->GetBubbles().empty());
    EXPECT_EQ(DropTapOf(bare).GetBubble(), nullptr);
    _bed.Tap({3.5f, -4.0f, 0.0f});
    EXPECT_EQ(bare.GetCurrentStateIndex(), 0);
}

// The bubble stands over the object at its marker, in front of it, and a press on it through the
// level's camera collects it. The reward reaches the stock only when the flight to home has ended,
// and the state completes in that same frame; a second tap during the flight adds nothing.
TEST_F(TapStatesTest, ATappedBubbleFliesHomeThenCreditsItsRewardOnceAndCompletes)
{
    ForwardStateController& bush = AddBush(3);
    const auto bubble = DropTapOf(bush).GetBubble();
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(_bubbles->GetBubbles().size(), 1u);
    const Engine::Vector3 over = bubble->GetView()->GetTransform().GetPosition();
    EXPECT_EQ(over, Engine::Vector3(3.5f, -3.0f, -10.0f));
    const std::int32_t before = Food();

    _bed.Tap(over);
    Click(*bubble);
    int frames = 0;
    while (Food() == before && frames < 60)
    {
        EXPECT_EQ(bush.GetCurrentStateIndex(), 0);
        _bed.Frame();
        ++frames;
    }
    // The tap's frame and the flight's 0.5 s of 1/60 s frames.
    EXPECT_GE(frames, 28);
    EXPECT_EQ(Food(), before + 3);
    EXPECT_EQ(bush.GetCurrentStateIndex(), 1);
    EXPECT_EQ(Risen(), (std::vector<std::string>{"porch Food=3"}));
    EXPECT_EQ(CollectedSounds(), 1);
    EXPECT_TRUE(_bubbles->GetBubbles().empty());

    _bed.Frame(40);
    EXPECT_EQ(Food(), before + 3);
    EXPECT_EQ(_log->Count(Engine::ELogLevel::Error), 0);
}

// A press on a bubble through the level's camera is the bubble's alone: it collects the bubble and
// is no tap on the ground beneath, so no empty-tap effect plays and the free worker is not sent to
// the free way point right under it.
TEST_F(TapStatesTest, APressOnABubbleIsNoTapOnTheGroundBeneathIt)
{
    ScriptedWorker& worker = _bed.AddWorker("worker-place-1");
    // The bubble stands over wp-pool.
    ForwardStateController& bush =
        AddObject<DropTapState>("bush", {4.5f, -4.5f, 0.0f}, {{3, EResourceType::Food}});
    const auto bubble = DropTapOf(bush).GetBubble();
    ASSERT_NE(bubble, nullptr);
    _bed.Tap(bubble->GetView()->GetTransform().GetPosition());
    EXPECT_EQ(ClearingBed::EmptyClickEffect(), nullptr);
    EXPECT_EQ(worker.Calls, std::vector<std::string>{});
    _bed.Frame(40);
    EXPECT_EQ(bush.GetCurrentStateIndex(), 1);
    EXPECT_EQ(_log->Count(Engine::ELogLevel::Error), 0);
}

// Left and entered again while its bubble flies, the state still credits the collected reward once
// when the flight ends, and completes neither the visit that was left nor the new one.
TEST_F(TapStatesTest, ABubbleInFlightWhenItsStateIsLeftCreditsOnceAndCompletesNothing)
{
    ForwardStateController& bush = AddBush(3, 2);
    const std::int32_t before = Food();
    Click(*DropTapOf(bush).GetBubble());
    _bed.Frame(10);
    bush.SetState(1);
    EXPECT_TRUE(_bubbles->GetBubbles().empty());
    bush.SetState(0);
    ASSERT_EQ(_bubbles->GetBubbles().size(), 1u);

    _bed.Frame(40);
    EXPECT_EQ(Food(), before + 3);
    EXPECT_EQ(Risen(), (std::vector<std::string>{"porch Food=3"}));
    EXPECT_EQ(bush.GetCurrentStateIndex(), 0);
    EXPECT_TRUE(bush.GetCurrentState().IsEntered());
    // The new visit's bubble is collected as any other.
    Click(*DropTapOf(bush).GetBubble());
    _bed.Frame(40);
    EXPECT_EQ(Food(), before + 6);
    EXPECT_EQ(bush.GetCurrentStateIndex(), 1);
}

// Without a start object the tap logs one error and credits at once, where the bubble stands.
TEST_F(TapStatesTest, WithoutAStartObjectATapCreditsAtOnceAndLogsOneError)
{
    ForwardStateController& bush = AddBush(2);
    _bed.Object("home").SetActive(false);
    const std::int32_t before = Food();
    Click(*DropTapOf(bush).GetBubble());
    EXPECT_EQ(Food(), before + 2);
    EXPECT_EQ(Risen(), (std::vector<std::string>{"point Food=2"}));
    EXPECT_EQ(bush.GetCurrentStateIndex(), 1);
    _bed.Frame(40);
    EXPECT_EQ(Food(), before + 2);
    ASSERT_EQ(_log->Count(Engine::ELogLevel::Error), 1);
}

}  // namespace
}  // namespace Quorvane::Testing
