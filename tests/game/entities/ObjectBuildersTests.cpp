/*
 * Exercises the two builder components that put a level object together: one chooses the object's
 * controller, goal and depth alignment and adds its child states, the other chooses the kind of a
 * single state. The tests write a choice through the builder or add the component by hand, then
 * compare what the builder reports with the components found on the object, so its stored
 * references and the scene have to agree. Out-of-range kinds must fail and leave the object as it
 * was. The last test assembles a whole object, connects it to a road before the level starts and
 * plays it to completion through the task queue.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Runtime.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/core/Exceptions.h"
#include "engine/physics/Colliders2D.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/AnimatedState.h"
#include "game/entities/DropTapState.h"
#include "game/entities/FSMStateController.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/GotoState.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/InteractiveObjectBuilder.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/MoveState.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/entities/State.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/TapState.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/entities/WaitUntilState.h"
#include "game/level/DepthAlignComponent.h"
#include "game/level/Goal.h"
#include "tests/game/level/QueueBed.h"

namespace Quorvane::Testing
{
namespace
{

using Entities::InteractiveObjectBuilder;
using Entities::StateController::ForwardStateController;
using Entities::StateController::FSMStateController;
using Entities::StateController::IStateController;
using Entities::StateController::LoopStateController;
using namespace Entities::StateController::States;
using EControllerType = InteractiveObjectBuilder::EStateControllerType;
using EStateType = StateBuilder::EStateType;

// GoogleTest makes a new fixture for each test, so every test begins with its own runtime and no
// objects left from another. Within one test the objects made by the helpers stay in the scene
// together.
struct BuilderTest : ::testing::Test
{
    Engine::SceneObject& Object(const std::string& name = "shed")
    {
        return Runtime.GetSceneManager().CreateObject(name);
    }
    // Makes a new object at each call, even when the name is the same, so a loop can call it once
    // per row and start without the components of the row before.
    InteractiveObjectBuilder& Builder(const std::string& name = "shed")
    {
        return Object(name).AddComponent<InteractiveObjectBuilder>();
    }

    // The references that Object and Builder return point into this runtime's scene, so they hold
    // no longer than the fixture does.
    Engine::Runtime Runtime;
};

TEST_F(BuilderTest, TheControllerKindReadsLoopFsmOrForwardAndAForwardControllerIsAddedWhenThereIsNone)
{
    // The rows hold functions because AddComponent takes the component's type as a template
    // argument, which a plain table value could not carry. The last row adds nothing and still
    // expects Forward.
    const struct
    {
        std::function<void(Engine::SceneObject&)> Add;
        EControllerType Kind;
    } cases[]{
        {[](Engine::SceneObject& o) { o.AddComponent<LoopStateController>(); }, EControllerType::Loop},
        {[](Engine::SceneObject& o) { o.AddComponent<FSMStateController>(); }, EControllerType::FSM},
        {[](Engine::SceneObject& o) { o.AddComponent<ForwardStateController>(); }, EControllerType::Forward},
        {[](Engine::SceneObject&) {}, EControllerType::Forward},
    };
    for (const auto& entry : cases)
    {
        InteractiveObjectBuilder& builder = Builder();
        entry.Add(builder.GetSceneObject());
        // Reading the kind comes before the count on purpose: in the last row it is this read that
        // adds the controller. In the other rows the count of one shows that a read does not add a
        // second controller beside the one found.
        EXPECT_EQ(builder.StateControllerType(), entry.Kind);
        EXPECT_EQ(builder.GetSceneObject().GetComponents<IStateController>().size(), 1u);
    }
    // The bare case again, this time for the stored reference: the read must also fill the
    // builder's field. A dynamic_cast of a null pointer gives null, so the check fails both for an
    // unfilled field and for a controller of another class.
    InteractiveObjectBuilder& bare = Builder();
    EXPECT_EQ(bare.StateControllerType(), EControllerType::Forward);
    EXPECT_NE(dynamic_cast<ForwardStateController*>(bare.StateControllerComponent.Get()), nullptr);
}

TEST_F(BuilderTest, WritingTheControllerKindReplacesTheControllerAndAValueOutOfRangeNamesValue)
{
    InteractiveObjectBuilder& builder = Builder();
    Engine::SceneObject& object = builder.GetSceneObject();
    // Added straight to the object and not through the builder, so the write below has to replace
    // a controller that the builder did not create.
    auto& forward = object.AddComponent<ForwardStateController>();
    builder.SetStateControllerType(EControllerType::Loop);
    // No frame is stepped between the write and this check, so a removal put off to the end of the
    // frame would fail here, and the count below would find two controllers.
    EXPECT_TRUE(forward.IsDestroyed()) << "at once";
    ASSERT_EQ(object.GetComponents<IStateController>().size(), 1u);
    EXPECT_NE(object.GetComponent<LoopStateController>(), nullptr);
    EXPECT_EQ(builder.StateControllerType(), EControllerType::Loop);
    builder.SetStateControllerType(EControllerType::FSM);
    EXPECT_EQ(builder.StateControllerType(), EControllerType::FSM);
    // After two replacements the field must name the third controller, not one of the two that are
    // gone.
    EXPECT_EQ(builder.StateControllerComponent.Get(), object.GetComponent<IStateController>());

    // A try block is used in place of EXPECT_THROW because the message is checked as well;
    // ADD_FAILURE covers the path on which nothing is thrown. Another exception type is not caught
    // here and fails the test by itself.
    try
    {
        builder.SetStateControllerType(static_cast<EControllerType>(3));
        ADD_FAILURE() << "no error";
    }
    catch (const Engine::ArgumentOutOfRangeException& error)
    {
        // With a start position of 0, rfind can match only at the very beginning: a message
        // starting with "value" gives 0, while one that has the word further on gives npos.
        EXPECT_EQ(std::string(error.what()).rfind("value", 0), 0u) << error.what();
    }
    EXPECT_EQ(builder.StateControllerType(), EControllerType::FSM) << "nothing changed";
}

TEST_F(BuilderTest, TheGoalAndDepthAlignTogglesAddOnceAndRemoveAtOnce)
{
    InteractiveObjectBuilder& builder = Builder();
    Engine::SceneObject& object = builder.GetSceneObject();
    EXPECT_FALSE(builder.GoalComponentToggle());
    EXPECT_FALSE(builder.DepthAlignComponentToggle());

    // Each toggle is written twice with true. The second write must find the component already
    // there, or the counts below would be 2.
    builder.SetGoalComponentToggle(true);
    builder.SetGoalComponentToggle(true);
    builder.SetDepthAlignComponentToggle(true);
    builder.SetDepthAlignComponentToggle(true);
    EXPECT_EQ(object.GetComponents<Services::Goal>().size(), 1u);
    EXPECT_EQ(object.GetComponents<Services::DepthAlignComponent>().size(), 1u);
    EXPECT_EQ(builder.GoalComponent.Get(), object.GetComponent<Services::Goal>());
    EXPECT_EQ(builder.DepthAlignComponent.Get(), object.GetComponent<Services::DepthAlignComponent>());
    EXPECT_TRUE(builder.GoalComponentToggle());
    EXPECT_TRUE(builder.DepthAlignComponentToggle());

    builder.SetGoalComponentToggle(false);
    builder.SetDepthAlignComponentToggle(false);
    EXPECT_EQ(object.GetComponent<Services::Goal>(), nullptr);
    EXPECT_EQ(object.GetComponent<Services::DepthAlignComponent>(), nullptr);
    // The stored references must be empty too and not merely the object, since other code reaches
    // the goal through the builder's field without looking it up again.
    EXPECT_FALSE(builder.GoalComponent);
    EXPECT_FALSE(builder.DepthAlignComponent);
    EXPECT_FALSE(builder.GoalComponentToggle());
}

TEST_F(BuilderTest, InspectorInitKeepsTheFirstGoalFillsTheFieldsAndMakesSureOfAController)
{
    InteractiveObjectBuilder& builder = Builder();
    Engine::SceneObject& object = builder.GetSceneObject();
    // The components are added by hand, so InspectorInit has to find them on the object. Of the
    // three goals the first must survive as the same instance, which is why both its Id and its
    // address are compared.
    auto& first = object.AddComponent<Services::Goal>();
    first.Id = "first";
    object.AddComponent<Services::Goal>().Id = "second";
    object.AddComponent<Services::Goal>().Id = "third";
    auto& align = object.AddComponent<Services::DepthAlignComponent>();
    auto& s0 = object.CreateChild("s0").AddComponent<State>();
    auto& s1 = object.CreateChild("s1").AddComponent<AnimatedState>();
    // The second state is both of a derived class and on an inactive object, so a search limited
    // to active children or to the exact State class would leave AllStates with one entry. The
    // expected order is that of the children.
    s1.GetSceneObject().SetActive(false);

    builder.InspectorInit();
    ASSERT_EQ(object.GetComponents<Services::Goal>().size(), 1u);
    EXPECT_EQ(object.GetComponent<Services::Goal>()->Id, "first");
    EXPECT_EQ(builder.GoalComponent.Get(), &first);
    EXPECT_EQ(builder.DepthAlignComponent.Get(), &align);
    ASSERT_EQ(builder.AllStates.size(), 2u);
    EXPECT_EQ(builder.AllStates[0].Get(), &s0);
    EXPECT_EQ(builder.AllStates[1].Get(), &s1);
    ASSERT_NE(object.GetComponent<ForwardStateController>(), nullptr);
    EXPECT_EQ(builder.StateControllerComponent.Get(), object.GetComponent<IStateController>());

    // The first run added the Forward controller itself. Running again must recognise it, so the
    // call can be repeated on an object that is already set up.
    builder.InspectorInit();
    EXPECT_EQ(object.GetComponents<IStateController>().size(), 1u) << "one controller is enough";
}

TEST_F(BuilderTest, AnEmptyStateIsAFreeStateThatCannotBeTappedAndASkeletonStateABlockingOneThatCan)
{
    InteractiveObjectBuilder& builder = Builder();
    // The parent is moved and scaled before any state is added, so that a child which kept its
    // world placement would show. Left at the world origin with world scale 1, it would have the
    // local position (-2, -1, 0) and the local scale 0.5 in x and y, not zero and one.
    builder.GetSceneObject().GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
    builder.GetSceneObject().GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});

    State& empty = builder.AddEmptyState();
    Engine::SceneObject& emptyObject = empty.GetSceneObject();
    EXPECT_EQ(emptyObject.GetName(), "empty");
    EXPECT_EQ(emptyObject.GetParent(), &builder.GetSceneObject());
    EXPECT_EQ(emptyObject.GetTransform().GetLocalPosition(), Engine::Vector3{});
    EXPECT_EQ(emptyObject.GetTransform().GetLocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(empty.PathState, EStatePathStatus::Free);
    EXPECT_EQ(empty.InteractState, EStateInteractState::NotInteractable);
    EXPECT_EQ(StateBuilder::GetStateType(&empty), EStateType::Simple);
    ASSERT_NE(emptyObject.GetComponent<StateBuilder>(), nullptr);
    EXPECT_EQ(emptyObject.GetComponent<StateBuilder>()->StateComponent.Get(), &empty);
    EXPECT_NE(emptyObject.GetComponent<Engine::BoxCollider2D>(), nullptr);

    State& skeleton = builder.AddSkeletonState();
    Engine::SceneObject& skeletonObject = skeleton.GetSceneObject();
    // The second state is appended after the first. Its place among the children matters because
    // the states are collected in child order.
    EXPECT_EQ(skeletonObject.GetSiblingIndex(), 1);
    EXPECT_EQ(skeleton.PathState, EStatePathStatus::Blocked);
    EXPECT_EQ(skeleton.InteractState, EStateInteractState::Interactable);
    // A skeleton state still reads as Simple: the kind follows the class of the state component,
    // and the skeleton sits on a child object.
    EXPECT_EQ(StateBuilder::GetStateType(&skeleton), EStateType::Simple);
    EXPECT_NE(skeletonObject.GetComponent<StateBuilder>(), nullptr);
    EXPECT_NE(skeletonObject.GetComponent<Engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(skeletonObject.GetTransform().GetLocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    Engine::SceneObject* content = skeletonObject.FindChild("content");
    // ASSERT stops the test here, since the lines below dereference the child.
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->GetComponent<Engine::Animation::SkeletonAnimation>(), nullptr);
    EXPECT_EQ(content->GetTransform().GetLocalScale(), (Engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(BuilderTest, TheStateKindIsWrittenBesideAnExistingStateAndReadWithAPlainStateAddedWhenThereIsNone)
{
    Engine::SceneObject& bare = Object("bare");
    StateBuilder& reader = bare.AddComponent<StateBuilder>();
    // On an object without a state this read has a side effect: it adds a plain State and stores
    // it, which the next two checks look for.
    EXPECT_EQ(reader.StateType(), EStateType::Simple);
    ASSERT_NE(bare.GetComponent<State>(), nullptr);
    EXPECT_EQ(reader.StateComponent.Get(), bare.GetComponent<IState>());

    Engine::SceneObject& object = Object("site");
    auto& existing = object.AddComponent<State>();
    StateBuilder& builder = object.AddComponent<StateBuilder>();
    builder.InspectorInit();
    EXPECT_EQ(builder.StateComponent.Get(), &existing);
    builder.SetStateType(EStateType::RequireWorkerWithResources);
    // Here the state builder differs from the object builder, whose write removes the old
    // controller. An existing state is kept and the new one is put beside it, giving two.
    EXPECT_FALSE(existing.IsDestroyed());
    EXPECT_EQ(object.GetComponents<IState>().size(), 2u);
    // The field has the interface type while the lookup takes a component, so a dynamic_cast
    // crosses from one base to the other. The field names the state just added, whereas StateType
    // below asks for the object's first state; with two states present the answers differ.
    EXPECT_EQ(StateBuilder::GetStateType(dynamic_cast<Engine::Component*>(builder.StateComponent.Get())),
              EStateType::RequireWorkerWithResources);
    EXPECT_EQ(builder.StateType(), EStateType::Simple) << "the first state of the object";

    try
    {
        // The stored kinds run from 0 to 9, as the table of the next test shows, so 10 is the
        // first number past them.
        builder.SetStateType(static_cast<EStateType>(10));
        ADD_FAILURE() << "no error";
    }
    catch (const Engine::ArgumentOutOfRangeException& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind("value", 0), 0u) << error.what();
    }
    // Still two states: the failed write must not add a component before it throws.
    EXPECT_EQ(object.GetComponents<IState>().size(), 2u);
}

// Each kind is written as its own component and read back. Every kind derives from the plain
// state, so the lookup tests the kinds in a fixed order with the plain state last; the table
// follows that order and carries each kind's stored number.
TEST_F(BuilderTest, TheStateKindWritesEachKindAsItsComponentAndTheLookupNamesEachInItsOrder)
{
    // A type_index is used because, unlike type_info, it can be copied into a table and compared
    // by value.
    const struct
    {
        EStateType Kind;
        std::int32_t Stored;
        std::type_index Component;
    } kinds[]{
        {EStateType::WaitUntil, 6, typeid(WaitUntilState)},
        {EStateType::Timeout, 2, typeid(TimeoutBarProvider)},
        {EStateType::DropTap, 3, typeid(DropTapState)},
        {EStateType::Move, 9, typeid(MoveState)},
        {EStateType::Tap, 4, typeid(TapState)},
        {EStateType::Animation, 1, typeid(AnimatedState)},
        {EStateType::SpawnRunner, 5, typeid(SpawnRunnerState)},
        {EStateType::GoTo, 8, typeid(GotoState)},
        {EStateType::RequireWorkerWithResources, 7, typeid(RequireWorkerWithResourcesState)},
        {EStateType::Simple, 0, typeid(State)},
    };
    for (const auto& entry : kinds)
    {
        SCOPED_TRACE(entry.Component.name());
        EXPECT_EQ(static_cast<std::int32_t>(entry.Kind), entry.Stored);
        // A new object for each row is needed because writing a kind adds beside what is there. On
        // a shared object the read at the end of the loop would keep answering with the first
        // row's kind.
        StateBuilder& builder = Object("state").AddComponent<StateBuilder>();
        builder.SetStateType(entry.Kind);
        const IState* added = builder.StateComponent.Get();
        ASSERT_NE(added, nullptr);
        // Applied to the dereferenced pointer, typeid gives the object's exact class. A
        // dynamic_cast to State would accept all ten rows, because the other kinds derive from it.
        EXPECT_EQ(std::type_index(typeid(*added)), entry.Component);
        EXPECT_EQ(&added->GetSceneObject(), &builder.GetSceneObject());
        EXPECT_EQ(builder.GetSceneObject().GetComponents<IState>().size(), 1u);
        // This is where the lookup order counts: if the plain state were tested first, a TapState
        // would come back as Simple.
        EXPECT_EQ(StateBuilder::GetStateType(dynamic_cast<const Engine::Component*>(added)), entry.Kind);
        EXPECT_EQ(builder.StateType(), entry.Kind);
    }
}

// A shed assembled with the builders on the road's end: a skeleton state that a worker works for
// a second, then an empty state, the last, which completes the shed and its goal.
TEST(BuiltLevelTest, AnObjectAssembledWithTheBuildersIsPlayedThroughTheTaskQueue)
{
    QueueBed bed;
    bed.AddRoad({"home", "end"});
    Engine::SceneObject& shed = bed.Level.CreateChild("shed");
    auto& builder = shed.AddComponent<InteractiveObjectBuilder>();
    builder.SetStateControllerType(EControllerType::Forward);
    builder.SetGoalComponentToggle(true);
    builder.SetDepthAlignComponentToggle(true);
    // Of the two states this is the Blocked one, so its order matters: added first, it is the
    // state the controller starts on, and the Free state follows it.
    State& work = builder.AddSkeletonState();
    builder.AddEmptyState();
    // Called once both states exist, because it collects the states found below the object at that
    // moment.
    builder.InspectorInit();
    shed.AddComponent<Entities::InteractiveObject>();
    // The shed takes the last road point's position and is also connected to that point, which
    // places it at the end of the road for the worker.
    shed.GetTransform().SetPosition(bed.Points.back()->GetTransform().GetPosition());
    bed.Points.back()->AddConnection(shed);
    bed.Start();
    ScriptedWorker& worker = bed.AddWorker(0.0f, 0.0f);
    IStateController& controller = *builder.StateControllerComponent;
    ASSERT_EQ(&controller.GetCurrentState(), &work);

    const auto task = bed.Tasks->TryAddTask(*shed.GetComponent<Entities::InteractiveObject>(), true).Task;
    ASSERT_TRUE(task);
    // A few frames let the queue hand the task to the worker. The exact list also shows that the
    // worker was told once and not again on each frame.
    bed.Step(3);
    ASSERT_EQ(worker.Calls, (std::vector<std::string>{"RunTask main"}));
    // The scripted worker only records its calls, so the test plays the work itself: it starts the
    // interaction with a duration of one second and finishes it at once. Finishing moves the
    // controller from index 0 to index 1, and as that is the last state, controller and goal
    // complete without another step.
    work.InteractStarted({1.0f});
    work.InteractFinished();
    EXPECT_EQ(controller.GetCurrentStateIndex(), 1);
    EXPECT_TRUE(controller.IsCompleted());
    EXPECT_TRUE(builder.GoalComponent->IsCompleted().Value());
}

}  // namespace
}  // namespace Quorvane::Testing
