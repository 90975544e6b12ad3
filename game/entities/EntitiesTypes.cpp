/*
 * Fills the content type registry with the entity components, states, conditions, handlers,
 * actions and saved actions, tying text names to C++ types and text keys to their members.
 * RegisterEntitiesTypes is the entry point; it calls the helpers of the unnamed namespace in turn,
 * and some of these call smaller helpers. Types entered through RegisterComponent need the
 * ComponentTypes object, while plain types and enums go straight to its TypeRegistry. A base that
 * is registered here is entered before the types that name it. The code keeps no state of its own;
 * the results land in the passed object.
 */
#include "game/entities/EntitiesTypes.h"

#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/ActionHandlerFSM.h"
#include "game/entities/ActionHandlerStandard.h"
#include "game/entities/AnimatedState.h"
#include "game/entities/AudioHandler.h"
#include "game/entities/AudioHandlerStandard.h"
#include "game/entities/AviabilityDisplay.h"
#include "game/entities/BuildUpgradeMarker.h"
#include "game/entities/CameraZone.h"
#include "game/entities/Claimable.h"
#include "game/entities/ComicsFrame.h"
#include "game/entities/CounterCondition.h"
#include "game/entities/CounterValueProvider.h"
#include "game/entities/CustomProgressBarController.h"
#include "game/entities/CustomReturnAnimationSwitcher.h"
#include "game/entities/DropTapState.h"
#include "game/entities/EnvironmentalBackground.h"
#include "game/entities/EnvironmentalParticleWave.h"
#include "game/entities/EnvironmentalSkeletonAnimation.h"
#include "game/entities/FSMStateController.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/GotoState.h"
#include "game/entities/IdlePlayer.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/InteractiveObjectBuilder.h"
#include "game/entities/InteractiveStatesCounterProvider.h"
#include "game/entities/JumpHandler.h"
#include "game/entities/JumpHandlerCustom.h"
#include "game/entities/JumpHandlerSkeleton.h"
#include "game/entities/JumpHandlerTween.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/MapObject.h"
#include "game/entities/MoveState.h"
#include "game/entities/MoveStateTargetSelector.h"
#include "game/entities/ReferenceSceneObjectSelector.h"
#include "game/entities/RequireWorkerWithResourcesState.h"
#include "game/entities/Runner.h"
#include "game/entities/SavedActions.h"
#include "game/entities/SerializableSkeletonAnimation.h"
#include "game/entities/SerializedSceneObject.h"
#include "game/entities/SimpleAndGotoStateWithCounterProvider.h"
#include "game/entities/SimpleAnimal.h"
#include "game/entities/SkeletonSyncWithInteract.h"
#include "game/entities/SpawnRunnerState.h"
#include "game/entities/State.h"
#include "game/entities/StateActionApplyBooster.h"
#include "game/entities/StateActionBroadcastStateMessage.h"
#include "game/entities/StateActionCleanEnvironemnt.h"
#include "game/entities/StateActionComposite.h"
#include "game/entities/StateActionIncreaseCounter.h"
#include "game/entities/StateActionPushTime.h"
#include "game/entities/StateActionRotateTransform.h"
#include "game/entities/StateActionRunSkeletonAnimation.h"
#include "game/entities/StateActionSetSkeletonSkinRecursively.h"
#include "game/entities/StateActionSetStateControllerState.h"
#include "game/entities/StateActionShakeCamera.h"
#include "game/entities/StateActionToggleSceneObject.h"
#include "game/entities/StateActionUnclaimAll.h"
#include "game/entities/StateActionUnclaimLatest.h"
#include "game/entities/StateBuilder.h"
#include "game/entities/StateControllerCounterDisplay.h"
#include "game/entities/StateControllerSetState.h"
#include "game/entities/StaticCondition.h"
#include "game/entities/StorageResourceCounter.h"
#include "game/entities/TapState.h"
#include "game/entities/TestTargetStateCondition.h"
#include "game/entities/TestVariableCondition.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/entities/TriggerZone.h"
#include "game/entities/VFXHandler.h"
#include "game/entities/VFXHandlerStandard.h"
#include "game/entities/VariableSceneObjectSelector.h"
#include "game/entities/WaitUntilClaimTarget.h"
#include "game/entities/WaitUntilClaimedStateControllerProcessed.h"
#include "game/entities/WaitUntilCompositeAndCondition.h"
#include "game/entities/WaitUntilCompositeOrCondition.h"
#include "game/entities/WaitUntilNeighbourStateControllerCompleted.h"
#include "game/entities/WaitUntilPathExists.h"
#include "game/entities/WaitUntilSomethingRequireResource.h"
#include "game/entities/WaitUntilState.h"
#include "game/entities/WaitUntilStateCompleted.h"
#include "game/entities/WaitUntilStateControllerCompleted.h"
#include "game/entities/WaitUntilStateMessage.h"

namespace Quorvane::Entities
{
namespace
{

using Engine::Content::RegisterComponent;
using StateController::States::AnimatedState;
using StateController::States::StateBase;

// Names the enums that the states share, before RegisterStates enters StateBase. Each row pairs an
// enumerator with its own spelling, so a new enumerator needs a row here to have a text form in
// the registry.
void RegisterStateEnums(Engine::Data::TypeRegistry& registry)
{
    using namespace StateController::States;
    registry.RegisterEnum<EStatePathStatus>(
        "Entities.StateController.States.EStatePathStatus",
        {{EStatePathStatus::Blocked, "Blocked"}, {EStatePathStatus::Free, "Free"}});
    registry.RegisterEnum<EStatePathRequire>("Entities.StateController.States.EStatePathRequire",
                                             {{EStatePathRequire::NotBlocked, "NotBlocked"},
                                              {EStatePathRequire::Direct, "Direct"},
                                              {EStatePathRequire::Any, "Any"}});
    registry.RegisterEnum<EStateInteractState>("Entities.StateController.States.EStateInteractState",
                                               {{EStateInteractState::Interactable, "Interactable"},
                                                {EStateInteractState::NotInteractable, "NotInteractable"}});
    // A nested enum: the registered name joins the enclosing class with a dot,
    // StateBase.EProgressBarPosition, where C++ writes two colons. The enums below follow the same
    // pattern.
    registry.RegisterEnum<StateBase::EProgressBarPosition>(
        "Entities.StateController.States.StateBase.EProgressBarPosition",
        {{StateBase::EProgressBarPosition::ColliderTop, "ColliderTop"},
         {StateBase::EProgressBarPosition::ColliderCenter, "ColliderCenter"},
         {StateBase::EProgressBarPosition::Custom, "Custom"}});
    // The four names match the components JumpHandlerNone, JumpHandlerSkeleton, JumpHandlerTween
    // and JumpHandlerCustom in RegisterHandlers. A new kind of jump handler takes a row here and a
    // registration there.
    registry.RegisterEnum<StateBase::EJumpHandlerType>(
        "Entities.StateController.States.StateBase.EJumpHandlerType",
        {{StateBase::EJumpHandlerType::None, "None"},
         {StateBase::EJumpHandlerType::Skeleton, "Skeleton"},
         {StateBase::EJumpHandlerType::Tween, "Tween"},
         {StateBase::EJumpHandlerType::Custom, "Custom"}});
    registry.RegisterEnum<StateBase::EAudioHandlerType>(
        "Entities.StateController.States.StateBase.EAudioHandlerType",
        {{StateBase::EAudioHandlerType::None, "None"}, {StateBase::EAudioHandlerType::Standard, "Standard"}});
    registry.RegisterEnum<StateBase::EVFXHandlerType>(
        "Entities.StateController.States.StateBase.EVFXHandlerType",
        {{StateBase::EVFXHandlerType::None, "None"}, {StateBase::EVFXHandlerType::Standard, "Standard"}});
    // Action handlers have FSM as a third kind, matched by ActionHandlerFSM in RegisterHandlers;
    // the audio and VFX enums above have only None and Standard.
    registry.RegisterEnum<StateBase::EActionHandlerType>(
        "Entities.StateController.States.StateBase.EActionHandlerType",
        {{StateBase::EActionHandlerType::None, "None"},
         {StateBase::EActionHandlerType::Standard, "Standard"},
         {StateBase::EActionHandlerType::FSM, "FSM"}});
}

// The GoTo state and the conditions authored inside it.
void RegisterGotoState(Engine::Content::ComponentTypes& types)
{
    using namespace StateController::States;
    Engine::Data::TypeRegistry& registry = types.Registry();
    // The base lists no fields. It is entered ahead of the four conditions that name it.
    registry.Register<ConditionBase>("Entities.StateController.States.ConditionBase");
    // The text is the key the registry knows, and the member pointer gives the place of the value.
    // Renaming the C++ member changes only the pointer; changing the text changes the key.
    registry.Register<StaticCondition>("Entities.StateController.States.StaticCondition")
        .Base<ConditionBase>()
        .Field("Value", &StaticCondition::Value);
    // This key is stateScope, with a small first letter, here and in CounterCondition. The
    // selectors that read a variable use the key Scope instead, so the two cannot be swapped.
    registry.Register<TestVariableCondition>("Entities.StateController.States.TestVariableCondition")
        .Base<ConditionBase>()
        .Field("stateScope", &TestVariableCondition::stateScope)
        .Field("VariableName", &TestVariableCondition::VariableName)
        .Field("Value", &TestVariableCondition::Value);
    registry.Register<TestTargetStateCondition>("Entities.StateController.States.TestTargetStateCondition")
        .Base<ConditionBase>()
        .Field("TargetController", &TestTargetStateCondition::TargetController)
        .Field("StateIndex", &TestTargetStateCondition::StateIndex);
    registry.Register<CounterCondition>("Entities.StateController.States.CounterCondition")
        .Base<ConditionBase>()
        .Field("stateScope", &CounterCondition::stateScope)
        .Field("VariableName", &CounterCondition::VariableName)
        .Field("CounterValue", &CounterCondition::CounterValue);
    // The keys carry an underscore and a small letter while the members do not: _falseState is
    // bound to FalseState. Keep that difference when a field is added or renamed.
    RegisterComponent<GotoState>(types, "Entities.StateController.States.GotoState")
        .Base<State>()
        .Field("_condition", &GotoState::Condition)
        .Field("_falseState", &GotoState::FalseState)
        .Field("_trueState", &GotoState::TrueState);
}

// Works from the root outwards: the enums, StateBase, State, then the states built on State.
// Example: AnimatedState names State, which names StateBase, so its chain has three links, each
// registered before the next one refers to it.
void RegisterStates(Engine::Content::ComponentTypes& types)
{
    // Put ahead of StateBase, so that enums such as EStateInteractState, the type of
    // InteractState, are named before the fields are added.
    RegisterStateEnums(types.Registry());
    // StateBase is entered as a plain type; State below is the component. Settings shared by the
    // states are listed once here, so a derived state lists only what it adds. Each handler takes
    // two keys, a kind and the handler itself, such as JumpHandlerType and JumpHandler.
    // GiveResources is the reward that DropTapState pays.
    types.Registry()
        .Register<StateBase>("Entities.StateController.States.StateBase")
        .Field("WorkTime", &StateBase::WorkTime)
        .Field("WorkerCount", &StateBase::WorkerCount)
        .Field("WorkerType", &StateBase::WorkerType)
        .Field("RequireResources", &StateBase::RequireResources)
        .Field("GiveResources", &StateBase::GiveResources)
        .Field("PathState", &StateBase::PathState)
        .Field("PathRequire", &StateBase::PathRequire)
        .Field("InteractState", &StateBase::InteractState)
        .Field("WorkType", &StateBase::WorkType)
        .Field("ProgressBarPosition", &StateBase::ProgressBarPosition)
        .Field("ProgressBarPositionCustom", &StateBase::ProgressBarPositionCustom)
        .Field("OutlineSettings", &StateBase::OutlineSettings)
        .Field("TaskMarkerSettings", &StateBase::TaskMarkerSettings)
        .Field("HintType", &StateBase::HintType)
        .Field("JumpHandlerType", &StateBase::JumpHandlerType)
        .Field("JumpHandler", &StateBase::JumpHandler)
        .Field("AudioHandlerType", &StateBase::AudioHandlerType)
        .Field("AudioHandler", &StateBase::AudioHandler)
        .Field("VFXHandlerType", &StateBase::VFXHandlerType)
        .Field("VFXHandler", &StateBase::VFXHandler)
        .Field("ActionHandlerType", &StateBase::ActionHandlerType)
        .Field("ActionHandler", &StateBase::ActionHandler);
    // Adds no field of its own; it is the component form of StateBase and the base of the other
    // states.
    RegisterComponent<StateController::States::State>(types, "Entities.StateController.States.State")
        .Base<StateBase>();
    types.Registry().RegisterEnum<AnimatedState::EAnimationType>(
        "Entities.StateController.States.AnimatedState.EAnimationType",
        {{AnimatedState::EAnimationType::FadeIn, "FadeIn"},
         {AnimatedState::EAnimationType::FadeOut, "FadeOut"},
         {AnimatedState::EAnimationType::SkeletonAnimation, "SkeletonAnimation"}});
    // The three fields are registered side by side. Nothing here ties AnimationName or FadeTimeout
    // to a particular AnimationType, so a value can be present that the chosen type has no use
    // for.
    RegisterComponent<AnimatedState>(types, "Entities.StateController.States.AnimatedState")
        .Base<StateController::States::State>()
        .Field("AnimationType", &AnimatedState::AnimationType)
        .Field("AnimationName", &AnimatedState::AnimationName)
        .Field("FadeTimeout", &AnimatedState::FadeTimeout);
    // There is no field to list, but the entry is still needed: without it the registry would not
    // know the class by this name.
    RegisterComponent<StateController::States::RequireWorkerWithResourcesState>(
        types, "Entities.StateController.States.RequireWorkerWithResourcesState")
        .Base<StateController::States::State>();
    RegisterComponent<StateController::States::TapState>(types, "Entities.StateController.States.TapState")
        .Base<StateController::States::State>();
    // The bubble, the collected flag and the visit count are run-time values that the state sets
    // itself, and its services come by injection, so none of them is a registered field.
    RegisterComponent<StateController::States::DropTapState>(types,
                                                             "Entities.StateController.States.DropTapState")
        .Base<StateController::States::State>();
    RegisterGotoState(types);
}

// The conditions of the waiting states, authored inside the state.
void RegisterConditions(Engine::Data::TypeRegistry& registry)
{
    using namespace StateController::Conditions;
    // A family apart from the ConditionBase of GotoState: neither base names the other, so a
    // condition of one family is not one of the other.
    registry.Register<WaitUntilConditionBase>("Entities.StateController.Conditions.WaitUntilConditionBase");
    registry.Register<WaitUntilClaimTarget>("Entities.StateController.Conditions.WaitUntilClaimTarget")
        .Base<WaitUntilConditionBase>()
        .Field("Targets", &WaitUntilClaimTarget::Targets);
    registry.Register<WaitUntilStateMessage>("Entities.StateController.Conditions.WaitUntilStateMessage")
        .Base<WaitUntilConditionBase>()
        .Field("_regex", &WaitUntilStateMessage::Regex);
    registry
        .Register<WaitUntilSomethingRequireResource>(
            "Entities.StateController.Conditions.WaitUntilSomethingRequireResource")
        .Base<WaitUntilConditionBase>()
        .Field("ResourceType", &WaitUntilSomethingRequireResource::ResourceType);
    registry
        .Register<WaitUntilClaimedStateControllerProcessed>(
            "Entities.StateController.Conditions.WaitUntilClaimedStateControllerProcessed")
        .Base<WaitUntilConditionBase>()
        .Field("_waitStates", &WaitUntilClaimedStateControllerProcessed::WaitStates);
    registry.Register<WaitUntilPathExists>("Entities.StateController.Conditions.WaitUntilPathExists")
        .Base<WaitUntilConditionBase>()
        .Field("_target", &WaitUntilPathExists::Target);
    // This entry, WaitUntilPathExists and WaitUntilStateCompleted all use the key _target. Keys
    // belong to the type they are added to, so the same text is bound to three different members.
    registry
        .Register<WaitUntilStateControllerCompleted>(
            "Entities.StateController.Conditions.WaitUntilStateControllerCompleted")
        .Base<WaitUntilConditionBase>()
        .Field("_target", &WaitUntilStateControllerCompleted::Target);
    // No field names the neighbour, in contrast to the _target of the entry above.
    registry
        .Register<WaitUntilNeighbourStateControllerCompleted>(
            "Entities.StateController.Conditions.WaitUntilNeighbourStateControllerCompleted")
        .Base<WaitUntilConditionBase>();
    registry.Register<WaitUntilStateCompleted>("Entities.StateController.Conditions.WaitUntilStateCompleted")
        .Base<WaitUntilConditionBase>()
        .Field("_target", &WaitUntilStateCompleted::Target);
    // Carries the Conditions field for both the And and the Or form, so the key is defined in one
    // place and cannot drift apart between them.
    registry
        .Register<WaitUntilCompositeCondition>(
            "Entities.StateController.Conditions.WaitUntilCompositeCondition")
        .Base<WaitUntilConditionBase>()
        .Field("Conditions", &WaitUntilCompositeCondition::Conditions);
    // The chain has three links: this type, WaitUntilCompositeCondition and
    // WaitUntilConditionBase. The direct base is named, not the root; naming the root would skip
    // the link that carries Conditions.
    registry
        .Register<WaitUntilCompositeAndCondition>(
            "Entities.StateController.Conditions.WaitUntilCompositeAndCondition")
        .Base<WaitUntilCompositeCondition>();
    // Has the same registered shape as the And form. How the parts are combined is therefore
    // chosen by the type name and not by a field.
    registry
        .Register<WaitUntilCompositeOrCondition>(
            "Entities.StateController.Conditions.WaitUntilCompositeOrCondition")
        .Base<WaitUntilCompositeCondition>();
}

// The timeout and wait-until states.
void RegisterWaitingStates(Engine::Content::ComponentTypes& types)
{
    using StateController::States::TimeoutBarProvider;
    using StateController::States::WaitUntilState;
    // The conditions go in first, as both states below have a _condition field.
    RegisterConditions(types.Registry());
    types.Registry().RegisterEnum<TimeoutBarProvider::ENextStateType>(
        "Entities.StateController.States.TimeoutBarProvider.ENextStateType",
        {{TimeoutBarProvider::ENextStateType::NextState, "NextState"},
         {TimeoutBarProvider::ENextStateType::CustomState, "CustomState"}});
    // The After keys come in pairs, one pair each for the timeout, interact, tap and condition:
    // AfterTap and AfterTapState, for example. A further way out of the state needs both keys.
    // Check that each text is bound to the member of the same event, since swapping two members of
    // equal type still compiles.
    RegisterComponent<TimeoutBarProvider>(types, "Entities.StateController.States.TimeoutBarProvider")
        .Base<StateController::States::State>()
        .Field("StateTimeout", &TimeoutBarProvider::StateTimeout)
        .Field("SyncSkeletonAnimationLength", &TimeoutBarProvider::SyncSkeletonAnimationLength)
        .Field("ShowProgressBar", &TimeoutBarProvider::ShowProgressBar)
        .Field("AfterTimeout", &TimeoutBarProvider::AfterTimeout)
        .Field("AfterTimeoutState", &TimeoutBarProvider::AfterTimeoutState)
        .Field("AfterInteract", &TimeoutBarProvider::AfterInteract)
        .Field("AfterInteractState", &TimeoutBarProvider::AfterInteractState)
        .Field("EnableTap", &TimeoutBarProvider::EnableTap)
        .Field("AfterTap", &TimeoutBarProvider::AfterTap)
        .Field("AfterTapState", &TimeoutBarProvider::AfterTapState)
        .Field("_condition", &TimeoutBarProvider::Condition)
        .Field("AfterCondition", &TimeoutBarProvider::AfterCondition)
        .Field("AfterConditionState", &TimeoutBarProvider::AfterConditionState);
    // Uses the same keys as TimeoutBarProvider for the condition and the interact, but has no
    // timeout or tap ones. It names State as its base, not TimeoutBarProvider, so the common keys
    // are listed again.
    RegisterComponent<WaitUntilState>(types, "Entities.StateController.States.WaitUntilState")
        .Base<StateController::States::State>()
        .Field("_condition", &WaitUntilState::Condition)
        .Field("AfterCondition", &WaitUntilState::AfterCondition)
        .Field("AfterConditionState", &WaitUntilState::AfterConditionState)
        .Field("AfterInteract", &WaitUntilState::AfterInteract)
        .Field("AfterInteractState", &WaitUntilState::AfterInteractState);
}

// Enters four groups: jump, audio, VFX and action handlers. Only the jump group names a common
// base with fields; in the other three the None and Standard forms are not related as far as the
// registry is told.
void RegisterHandlers(Engine::Content::ComponentTypes& types)
{
    using namespace StateController::Handlers;
    // The five JumpWhen fields reach the four jump handlers through this base. A new event is
    // added here once, and also in JumpHandlerCustom, which has a field of its own for each event.
    types.Registry()
        .Register<JumpHandler>("Entities.StateController.Handlers.JumpHandler")
        .Field("JumpWhenRequireAttention", &JumpHandler::JumpWhenRequireAttention)
        .Field("JumpWhenTaskStarted", &JumpHandler::JumpWhenTaskStarted)
        .Field("JumpWhenInteractStarted", &JumpHandler::JumpWhenInteractStarted)
        .Field("JumpWhenInteractProcessed", &JumpHandler::JumpWhenInteractProcessed)
        .Field("JumpWhenStateEntered", &JumpHandler::JumpWhenStateEntered);
    RegisterComponent<JumpHandlerNone>(types, "Entities.StateController.Handlers.JumpHandlerNone")
        .Base<JumpHandler>();
    RegisterComponent<JumpHandlerTween>(types, "Entities.StateController.Handlers.JumpHandlerTween")
        .Base<JumpHandler>();
    // The speed key is Speed here but AnimationSpeed in JumpAnimationSettings below, so a set of
    // values cannot be copied from one to the other unchanged.
    RegisterComponent<JumpHandlerSkeleton>(types, "Entities.StateController.Handlers.JumpHandlerSkeleton")
        .Base<JumpHandler>()
        .Field("Animation", &JumpHandlerSkeleton::Animation)
        .Field("Speed", &JumpHandlerSkeleton::Speed);
    // Offers Tween and Skeleton but neither None nor Custom. It is not the EJumpHandlerType of
    // StateBase, although two of the texts are equal.
    types.Registry().RegisterEnum<JumpAnimationSettings::EJumpAnimationType>(
        "Entities.StateController.Handlers.JumpAnimationSettings.EJumpAnimationType",
        {{JumpAnimationSettings::EJumpAnimationType::Tween, "Tween"},
         {JumpAnimationSettings::EJumpAnimationType::Skeleton, "Skeleton"}});
    types.Registry()
        .Register<JumpAnimationSettings>("Entities.StateController.Handlers.JumpAnimationSettings")
        .Field("Type", &JumpAnimationSettings::Type)
        .Field("Animation", &JumpAnimationSettings::Animation)
        .Field("AnimationSpeed", &JumpAnimationSettings::AnimationSpeed);
    // Each When key stands beside a JumpWhen key of the base: WhenTaskStarted beside
    // JumpWhenTaskStarted. The names differ by the prefix alone, so check which of the two classes
    // a key belongs to.
    RegisterComponent<JumpHandlerCustom>(types, "Entities.StateController.Handlers.JumpHandlerCustom")
        .Base<JumpHandler>()
        .Field("WhenRequireAttention", &JumpHandlerCustom::WhenRequireAttention)
        .Field("WhenTaskStarted", &JumpHandlerCustom::WhenTaskStarted)
        .Field("WhenInteractStarted", &JumpHandlerCustom::WhenInteractStarted)
        .Field("WhenInteractProcessed", &JumpHandlerCustom::WhenInteractProcessed)
        .Field("WhenStateEntered", &JumpHandlerCustom::WhenStateEntered);
    RegisterComponent<AudioHandlerNone>(types, "Entities.StateController.Handlers.AudioHandlerNone");
    // The endings differ between handlers: InteractStarted and StateEntered here, InteractStart
    // and StateEnter in the VFX handler. Copy the keys as they stand.
    RegisterComponent<AudioHandlerStandard>(types, "Entities.StateController.Handlers.AudioHandlerStandard")
        .Field("InteractStarted", &AudioHandlerStandard::InteractStarted)
        .Field("InteractTick", &AudioHandlerStandard::InteractTick)
        .Field("StateEntered", &AudioHandlerStandard::StateEntered)
        .Field("StateFinished", &AudioHandlerStandard::StateFinished);
    RegisterComponent<VFXHandlerNone>(types, "Entities.StateController.Handlers.VFXHandlerNone");
    // One Offset is registered for the handler as a whole, not one for each of the five moments
    // listed before it.
    RegisterComponent<VFXHandlerStandard>(types, "Entities.StateController.Handlers.VFXHandlerStandard")
        .Field("InteractStart", &VFXHandlerStandard::InteractStart)
        .Field("InteractTick", &VFXHandlerStandard::InteractTick)
        .Field("InteractFinish", &VFXHandlerStandard::InteractFinish)
        .Field("StateEnter", &VFXHandlerStandard::StateEnter)
        .Field("StateExit", &VFXHandlerStandard::StateExit)
        .Field("Offset", &VFXHandlerStandard::Offset);
    RegisterComponent<ActionHandlerNone>(types, "Entities.StateController.Handlers.ActionHandlerNone");
    // Has keys for entering, leaving and the start of an interact. There is none for its ticks or
    // its finish, in contrast to the VFX handler.
    RegisterComponent<ActionHandlerStandard>(types, "Entities.StateController.Handlers.ActionHandlerStandard")
        .Field("StateEnter", &ActionHandlerStandard::StateEnter)
        .Field("StateExit", &ActionHandlerStandard::StateExit)
        .Field("InteractStarted", &ActionHandlerStandard::InteractStarted);
    // Comment is the sole registered field, so nothing about what the handler runs is set through
    // this entry. FSMStateController has a key of the same name.
    RegisterComponent<ActionHandlerFSM>(types, "Entities.StateController.Handlers.ActionHandlerFSM")
        .Field("Comment", &ActionHandlerFSM::Comment);
}

// Enters the scope enum and the object selectors. The registry alone is enough as a parameter,
// because none of these types is registered as a component.
void RegisterSelectors(Engine::Data::TypeRegistry& registry)
{
    using namespace StateController;
    using namespace StateController::Actions;
    // The enumerators have fixed numbers: State is 0, StateController is 1 and Scene is 2. This
    // table adds only their texts, so renumbering the enum would go unnoticed here while changing
    // what stored integers mean.
    registry.RegisterEnum<EStateScope>("Entities.StateController.EStateScope",
                                       {{EStateScope::State, "State"},
                                        {EStateScope::StateController, "StateController"},
                                        {EStateScope::Scene, "Scene"}});
    registry.Register<TargetSceneObjectSelector>(
        "Entities.StateController.Actions.TargetSceneObjectSelector");
    registry
        .Register<ReferenceSceneObjectSelector>(
            "Entities.StateController.Actions.ReferenceSceneObjectSelector")
        .Base<TargetSceneObjectSelector>()
        .Field("Target", &ReferenceSceneObjectSelector::Target);
    // Scope and VariableName belong together: the same variable name can hold different objects in
    // the stores of a state, its controller and the level, so the name alone does not settle which
    // one is meant.
    registry
        .Register<VariableSceneObjectSelector>("Entities.StateController.Actions.VariableSceneObjectSelector")
        .Base<TargetSceneObjectSelector>()
        .Field("Scope", &VariableSceneObjectSelector::Scope)
        .Field("VariableName", &VariableSceneObjectSelector::VariableName);
}

// The state actions, authored inside the standard action handler.
void RegisterActions(Engine::Data::TypeRegistry& registry)
{
    using namespace StateController::Actions;
    // Runs before the actions are entered, so the scope enum is named ahead of
    // StateActionIncreaseCounter, which has a stateScope field.
    RegisterSelectors(registry);
    // The root of the family: each action below names it directly, the composite one included, so
    // no action is registered on top of another.
    registry.Register<StateActionBase>("Entities.StateController.Actions.StateActionBase");
    registry
        .Register<StateActionRotateTransform>("Entities.StateController.Actions.StateActionRotateTransform")
        .Base<StateActionBase>()
        .Field("Transform", &StateActionRotateTransform::Transform)
        .Field("Degrees", &StateActionRotateTransform::Degrees)
        .Field("Time", &StateActionRotateTransform::Time)
        .Field("Ease", &StateActionRotateTransform::Ease);
    registry.Register<StateActionShakeCamera>("Entities.StateController.Actions.StateActionShakeCamera")
        .Base<StateActionBase>()
        .Field("Time", &StateActionShakeCamera::Time)
        .Field("Intensity", &StateActionShakeCamera::Intensity);
    registry.Register<StateActionPushTime>("Entities.StateController.Actions.StateActionPushTime")
        .Base<StateActionBase>()
        .Field("Seconds", &StateActionPushTime::Seconds);
    registry
        .Register<StateActionCleanEnvironemnt>("Entities.StateController.Actions.StateActionCleanEnvironemnt")
        .Base<StateActionBase>()
        .Field("Radius", &StateActionCleanEnvironemnt::Radius);
    // The two keys are the ones CounterCondition uses as well. No step size is registered, so the
    // amount of the increase cannot be set through this entry.
    registry
        .Register<StateActionIncreaseCounter>("Entities.StateController.Actions.StateActionIncreaseCounter")
        .Base<StateActionBase>()
        .Field("stateScope", &StateActionIncreaseCounter::stateScope)
        .Field("VariableName", &StateActionIncreaseCounter::VariableName);
    registry.Register<StateActionApplyBooster>("Entities.StateController.Actions.StateActionApplyBooster")
        .Base<StateActionBase>()
        .Field("BoosterType", &StateActionApplyBooster::BoosterType)
        .Field("Timeout", &StateActionApplyBooster::Timeout);
    // UnclaimAll and UnclaimLatest are two types without fields, not one type with a mode, so the
    // choice between them is made by the type name.
    registry.Register<StateActionUnclaimAll>("Entities.StateController.Actions.StateActionUnclaimAll")
        .Base<StateActionBase>();
    registry.Register<StateActionUnclaimLatest>("Entities.StateController.Actions.StateActionUnclaimLatest")
        .Base<StateActionBase>();
    // Names StateActionBase as its base like the rest, so a composite can stand wherever a single
    // action can.
    registry.Register<StateActionComposite>("Entities.StateController.Actions.StateActionComposite")
        .Base<StateActionBase>()
        .Field("Actions", &StateActionComposite::Actions);
    registry
        .Register<StateActionToggleSceneObject>(
            "Entities.StateController.Actions.StateActionToggleSceneObject")
        .Base<StateActionBase>()
        .Field("Target", &StateActionToggleSceneObject::Target)
        .Field("Activate", &StateActionToggleSceneObject::Activate);
    // The keys are Target and TargetStateIndex. StateControllerSetState in RegisterControllers
    // uses StateController and StateIndex for its own pair, so the two sets of keys must not be
    // mixed.
    registry
        .Register<StateActionSetStateControllerState>(
            "Entities.StateController.Actions.StateActionSetStateControllerState")
        .Base<StateActionBase>()
        .Field("Target", &StateActionSetStateControllerState::Target)
        .Field("TargetStateIndex", &StateActionSetStateControllerState::TargetStateIndex);
    registry
        .Register<StateActionBroadcastStateMessage>(
            "Entities.StateController.Actions.StateActionBroadcastStateMessage")
        .Base<StateActionBase>()
        .Field("Message", &StateActionBroadcastStateMessage::Message);
    // CopyMySkin and SkinName are registered as independent fields. The registration does not make
    // one exclude the other, so both can be filled in at once.
    registry
        .Register<StateActionSetSkeletonSkinRecursively>(
            "Entities.StateController.Actions.StateActionSetSkeletonSkinRecursively")
        .Base<StateActionBase>()
        .Field("Target", &StateActionSetSkeletonSkinRecursively::Target)
        .Field("CopyMySkin", &StateActionSetSkeletonSkinRecursively::CopyMySkin)
        .Field("SkinName", &StateActionSetSkeletonSkinRecursively::SkinName);
    registry
        .Register<StateActionRunSkeletonAnimation>(
            "Entities.StateController.Actions.StateActionRunSkeletonAnimation")
        .Base<StateActionBase>()
        .Field("Target", &StateActionRunSkeletonAnimation::Target)
        .Field("Animation", &StateActionRunSkeletonAnimation::Animation)
        .Field("Loop", &StateActionRunSkeletonAnimation::Loop)
        .Field("EnqueuePreviousAnimationAfter",
               &StateActionRunSkeletonAnimation::EnqueuePreviousAnimationAfter);
}

// Enters the controllers with ForwardStateController first, since the loop and FSM forms name it
// as their base. No state class is named as a base here, so the group can run before
// RegisterStates.
void RegisterControllers(Engine::Content::ComponentTypes& types)
{
    using namespace StateController;
    RegisterComponent<ForwardStateController>(types, "Entities.StateController.ForwardStateController")
        .Field("FirstStateIndex", &ForwardStateController::FirstStateIndex)
        .Field("LastStateIndex", &ForwardStateController::LastStateIndex);
    // Adds LoopStartIndex to the first and last indexes of its base, so three indexes describe a
    // loop controller.
    RegisterComponent<LoopStateController>(types, "Entities.StateController.LoopStateController")
        .Base<ForwardStateController>()
        .Field("LoopStartIndex", &LoopStateController::LoopStartIndex);
    RegisterComponent<FSMStateController>(types, "Entities.StateController.FSMStateController")
        .Base<ForwardStateController>()
        .Field("Comment", &FSMStateController::Comment);
    // The base is an engine type, and it is the only base named in these functions that they do
    // not register themselves.
    types.Registry()
        .Register<StateControllerSetState>("Entities.StateController.StateControllerSetState")
        .Base<Engine::Animation::AuthoredStateMachineAction>()
        .Field("StateController", &StateControllerSetState::StateController)
        .Field("StateIndex", &StateControllerSetState::StateIndex);
    RegisterComponent<InteractiveObject>(types, "Entities.InteractiveObject");
}

// The number labels over interactive objects and what they count.
void RegisterCounterDisplays(Engine::Content::ComponentTypes& types)
{
    using Display = StateControllerCounterDisplay;
    using Provider = Display::SimpleAndGotoStateWithCounterProvider;
    Engine::Data::TypeRegistry& registry = types.Registry();
    // The name has three parts: Entities, StateControllerCounterDisplay and CounterValueProvider.
    // Display and Provider are local aliases that do not reach the registered texts, so renaming
    // an alias leaves the names alone.
    registry.Register<Display::CounterValueProvider>(
        "Entities.StateControllerCounterDisplay.CounterValueProvider");
    registry
        .Register<Display::InteractiveStatesCounterProvider>(
            "Entities.StateControllerCounterDisplay.InteractiveStatesCounterProvider")
        .Base<Display::CounterValueProvider>();
    registry.RegisterEnum<Provider::EMode>(
        "Entities.StateControllerCounterDisplay.SimpleAndGotoStateWithCounterProvider.EMode",
        {{Provider::EMode::Resources, "Resources"}, {Provider::EMode::Interacts, "Interacts"}});
    registry
        .Register<Provider>("Entities.StateControllerCounterDisplay.SimpleAndGotoStateWithCounterProvider")
        .Base<Display::CounterValueProvider>()
        .Field("Mode", &Provider::Mode);
    // What is counted sits behind ValueProvider, apart from the text target, so a new way of
    // counting is a new provider type and needs no change in this entry.
    RegisterComponent<Display>(types, "Entities.StateControllerCounterDisplay")
        .Field("ValueProvider", &Display::ValueProvider)
        .Field("TargetText", &Display::TargetText);
    // Not a form of the display above: it names no base and has no provider field, so only its
    // text target is set here.
    RegisterComponent<StorageResourceCounter>(types, "Entities.StorageResourceCounter")
        .Field("TargetText", &StorageResourceCounter::TargetText);
}

// The signs, bars and animations over interactive objects, and the builders of objects.
void RegisterObjectViews(Engine::Content::ComponentTypes& types)
{
    // The text keeps the spelling of the class letter for letter. Its on and off sides are OnState
    // and OffState, while ToggleGroup below uses On and Off.
    RegisterComponent<AviabilityDisplay>(types, "Entities.AviabilityDisplay")
        .Field("Target", &AviabilityDisplay::Target)
        .Field("OnState", &AviabilityDisplay::OnState)
        .Field("OffState", &AviabilityDisplay::OffState);
    types.Registry()
        .Register<BuildUpgradeMarker::ToggleGroup>("Entities.BuildUpgradeMarker.ToggleGroup")
        .Field("On", &BuildUpgradeMarker::ToggleGroup::On)
        .Field("Off", &BuildUpgradeMarker::ToggleGroup::Off);
    RegisterComponent<BuildUpgradeMarker>(types, "Entities.BuildUpgradeMarker")
        .Field("BuildMaxState", &BuildUpgradeMarker::BuildMaxState)
        .Field("BuildSprites", &BuildUpgradeMarker::BuildSprites)
        .Field("UpgradeSprites", &BuildUpgradeMarker::UpgradeSprites)
        .Field("Target", &BuildUpgradeMarker::Target);
    RegisterComponent<CustomProgressBarController>(types, "Entities.CustomProgressBarController")
        .Field("_progressBarType", &CustomProgressBarController::ProgressBarType)
        .Field("_keyStates", &CustomProgressBarController::KeyStates);
    // Loop belongs to the entry and not to the switcher, so each entry has its own setting beside
    // its Queue.
    types.Registry()
        .Register<CustomReturnAnimationSwitcher::AnimationEntry>(
            "Entities.CustomReturnAnimationSwitcher.AnimationEntry")
        .Field("Queue", &CustomReturnAnimationSwitcher::AnimationEntry::Queue)
        .Field("Loop", &CustomReturnAnimationSwitcher::AnimationEntry::Loop);
    RegisterComponent<CustomReturnAnimationSwitcher>(types, "Entities.CustomReturnAnimationSwitcher")
        .Field("Animations", &CustomReturnAnimationSwitcher::Animations);
    // The two builders list no fields. This one is named directly under Entities, StateBuilder
    // under StateController.States, so they are found under different prefixes.
    RegisterComponent<InteractiveObjectBuilder>(types, "Entities.InteractiveObjectBuilder");
    RegisterComponent<StateController::States::StateBuilder>(types,
                                                             "Entities.StateController.States.StateBuilder");
}

// Enters the idle and skeleton views itself, then hands over to RegisterCounterDisplays and
// RegisterObjectViews, so one call covers all three groups.
void RegisterViews(Engine::Content::ComponentTypes& types)
{
    types.Registry()
        .Register<IdlePlayer::IdleAnimation>("Entities.IdlePlayer.IdleAnimation")
        .Field("Animation", &IdlePlayer::IdleAnimation::Animation)
        .Field("Audio", &IdlePlayer::IdleAnimation::Audio);
    // The two timeouts are separate fields; nothing in this entry checks that MinTimeout is not
    // above MaxTimeout.
    RegisterComponent<IdlePlayer>(types, "Entities.IdlePlayer")
        .Field("Animations", &IdlePlayer::Animations)
        .Field("MinTimeout", &IdlePlayer::MinTimeout)
        .Field("MaxTimeout", &IdlePlayer::MaxTimeout);
    // This and the next two components have a name only: they can be found in the registry, but
    // there is nothing to fill in through it.
    RegisterComponent<SkeletonSyncWithInteract>(types, "Entities.SkeletonSyncWithInteract");
    RegisterComponent<SerializedSceneObject>(types, "Entities.SerializedSceneObject");
    RegisterComponent<SerializableSkeletonAnimation>(types, "Entities.SerializableSkeletonAnimation");
    RegisterCounterDisplays(types);
    RegisterObjectViews(types);
}

// TriggerZone goes in before CameraZone, which names it as its base and so has Rect as well,
// though its own list does not show it.
void RegisterZones(Engine::Content::ComponentTypes& types)
{
    RegisterComponent<TriggerZoneActivator>(types, "Entities.TriggerZoneActivator");
    RegisterComponent<TriggerZone>(types, "Entities.TriggerZone").Field("Rect", &TriggerZone::Rect);
    types.Registry().RegisterEnum<CameraZone::EMode>(
        "Entities.CameraZone.EMode",
        {{CameraZone::EMode::Static, "Static"}, {CameraZone::EMode::Timeout, "Timeout"}});
    // Mode and ActivateMode are two keys. Timeout is registered whatever Mode says, so a zone in
    // Static mode can still carry a value there.
    RegisterComponent<CameraZone>(types, "Entities.CameraZone")
        .Base<TriggerZone>()
        .Field("Mode", &CameraZone::Mode)
        .Field("ActivateMode", &CameraZone::ActivateMode)
        .Field("Timeout", &CameraZone::Timeout);
}

// The decorations that change with the player's progress, or live by themselves.
void RegisterEnvironment(Engine::Content::ComponentTypes& types)
{
    RegisterComponent<EnvironmentalBackground>(types, "Entities.EnvironmentalBackground")
        .Field("ActionTimeInSeconds", &EnvironmentalBackground::ActionTimeInSeconds);
    RegisterComponent<EnvironmentalParticleWave>(types, "Entities.EnvironmentalParticleWave");
    RegisterComponent<EnvironmentalSkeletonAnimation>(types, "Entities.EnvironmentalSkeletonAnimation")
        .Field("SkeletonAnimations", &EnvironmentalSkeletonAnimation::SkeletonAnimations)
        .Field("ActivateVFX", &EnvironmentalSkeletonAnimation::ActivateVFX);
    // The keys begin with a small letter, and _flipHorizontal with an underscore as well, while
    // the members begin with a capital. Example: the text minIdleTimeout leads to MinIdleTimeout.
    // Using the member's spelling as the key would register a different field name.
    RegisterComponent<SimpleAnimal>(types, "Entities.SimpleAnimal")
        .Field("_flipHorizontal", &SimpleAnimal::FlipHorizontal)
        .Field("bounds", &SimpleAnimal::Bounds)
        .Field("movementUpAnimation", &SimpleAnimal::MovementUpAnimation)
        .Field("movementDownAnimation", &SimpleAnimal::MovementDownAnimation)
        .Field("idleAnimation", &SimpleAnimal::IdleAnimation)
        .Field("speed", &SimpleAnimal::Speed)
        .Field("minIdleTimeout", &SimpleAnimal::MinIdleTimeout)
        .Field("maxIdleTimeout", &SimpleAnimal::MaxIdleTimeout);
}

// Covers runners, the two states that deal with movement and spawning, and the saved actions. It
// runs after RegisterStates, so State is already known when MoveState and SpawnRunnerState name it
// as their base.
void RegisterRunners(Engine::Content::ComponentTypes& types)
{
    using namespace StateController::States;
    Engine::Data::TypeRegistry& registry = types.Registry();
    RegisterComponent<Runner>(types, "Entities.Runner");
    // A second selector family, separate from the TargetSceneObjectSelector of the actions. The
    // registry is told of no link between the two bases.
    registry.Register<MoveStateTargetSelector>("Entities.StateController.States.MoveStateTargetSelector");
    registry
        .Register<MoveStateTargetSceneObjectSelector>(
            "Entities.StateController.States.MoveStateTargetSceneObjectSelector")
        .Base<MoveStateTargetSelector>()
        .Field("Target", &MoveStateTargetSceneObjectSelector::Target);
    // The class name speaks of a Guid, yet the keys are Scope and VariableName, so no id is set
    // directly through this entry.
    registry
        .Register<MoveStateTargetSelectorByGuid>(
            "Entities.StateController.States.MoveStateTargetSelectorByGuid")
        .Base<MoveStateTargetSelector>()
        .Field("Scope", &MoveStateTargetSelectorByGuid::Scope)
        .Field("VariableName", &MoveStateTargetSelectorByGuid::VariableName);
    RegisterComponent<MoveState>(types, "Entities.StateController.States.MoveState")
        .Base<State>()
        .Field("_target", &MoveState::Target)
        .Field("PathBlockedBehavior", &MoveState::PathBlockedBehavior)
        .Field("_facade", &MoveState::Facade);

    // The five enums from here on are nested in SpawnRunnerState and are named before the state
    // itself is entered.
    registry.RegisterEnum<SpawnRunnerState::ESpawnMode>(
        "Entities.StateController.States.SpawnRunnerState.ESpawnMode",
        {{SpawnRunnerState::ESpawnMode::SelfPosition, "SelfPosition"},
         {SpawnRunnerState::ESpawnMode::TargetObject, "TargetObject"}});
    // The text TargetObject occurs in this enum and in ESpawnMode; the names of the enums keep the
    // two apart.
    registry.RegisterEnum<SpawnRunnerState::ETargetMode>(
        "Entities.StateController.States.SpawnRunnerState.ETargetMode",
        {{SpawnRunnerState::ETargetMode::MainBuilding, "MainBuilding"},
         {SpawnRunnerState::ETargetMode::Position, "Position"},
         {SpawnRunnerState::ETargetMode::TargetObject, "TargetObject"}});
    registry.RegisterEnum<SpawnRunnerState::EDestroyMode>(
        "Entities.StateController.States.SpawnRunnerState.EDestroyMode",
        {{SpawnRunnerState::EDestroyMode::Destroy, "Destroy"},
         {SpawnRunnerState::EDestroyMode::DestroyAndSwitchTargetState, "DestroyAndSwitchTargetState"},
         {SpawnRunnerState::EDestroyMode::DestroyAndSetCustomTargetState, "DestroyAndSetCustomTargetState"}});
    registry.RegisterEnum<SpawnRunnerState::ECompleteMode>(
        "Entities.StateController.States.SpawnRunnerState.ECompleteMode",
        {{SpawnRunnerState::ECompleteMode::Immediately, "Immediately"},
         {SpawnRunnerState::ECompleteMode::AfterRunComplete, "AfterRunComplete"}});
    // The state has two keys ending in PathMode, namely PathMode and TargetPathMode. Check the
    // type of the member before adding a value for either.
    registry.RegisterEnum<SpawnRunnerState::EPathMode>(
        "Entities.StateController.States.SpawnRunnerState.EPathMode",
        {{SpawnRunnerState::EPathMode::Path, "Path"}, {SpawnRunnerState::EPathMode::Points, "Points"}});
    // The target has three keys that are easy to confuse: TargetPosition, TargetPositionObject
    // and, further down, TargetPositionVector. Fields for the different modes are all registered
    // together, so the data can hold values that the chosen mode does not call for.
    RegisterComponent<SpawnRunnerState>(types, "Entities.StateController.States.SpawnRunnerState")
        .Base<State>()
        .Field("RunnerTemplate", &SpawnRunnerState::RunnerTemplate)
        .Field("SpawnPosition", &SpawnRunnerState::SpawnPosition)
        .Field("SpawnPositionObject", &SpawnRunnerState::SpawnPositionObject)
        .Field("TargetPosition", &SpawnRunnerState::TargetPosition)
        .Field("TargetPositionObject", &SpawnRunnerState::TargetPositionObject)
        .Field("DestroyMode", &SpawnRunnerState::DestroyMode)
        .Field("TargetStateIndex", &SpawnRunnerState::TargetStateIndex)
        .Field("StateCompleteMode", &SpawnRunnerState::StateCompleteMode)
        .Field("TargetPositionVector", &SpawnRunnerState::TargetPositionVector)
        .Field("PathMode", &SpawnRunnerState::PathMode)
        .Field("OnPathBecameBlocked", &SpawnRunnerState::OnPathBecameBlocked)
        .Field("TargetPathMode", &SpawnRunnerState::TargetPathMode)
        .Field("PathPoints", &SpawnRunnerState::PathPoints);

    // The saved actions are named under Services, not Entities, and are plain types, not
    // components.
    registry.Register<Services::BaseSavedAction>("Services.BaseSavedAction");
    // The controller is given by Guid here, while StateActionSetStateControllerState has a Target
    // field. Both also take a state index, under different keys.
    registry
        .Register<Services::SetStateControllerStateSavedAction>("Services.SetStateControllerStateSavedAction")
        .Base<Services::BaseSavedAction>()
        .Field("Guid", &Services::SetStateControllerStateSavedAction::Guid)
        .Field("StateIndex", &Services::SetStateControllerStateSavedAction::StateIndex);
    // Takes a Guid alone; there is no StateIndex, unlike in the entry above.
    registry
        .Register<Services::CompleteStateControllerStateSavedAction>(
            "Services.CompleteStateControllerStateSavedAction")
        .Base<Services::BaseSavedAction>()
        .Field("Guid", &Services::CompleteStateControllerStateSavedAction::Guid);
}

}  // namespace

// Registers three single components, then runs the groups. RegisterStates stands before
// RegisterWaitingStates and RegisterRunners because both name State as a base; keep that order
// when adding a group. Nothing is returned, and there is no guard against a second call, which
// would send the same names again.
void RegisterEntitiesTypes(Engine::Content::ComponentTypes& types)
{
    RegisterComponent<Claimable>(types, "Entities.Claimable");
    // FadeIn and FadeOut are fields of the frame, not the enum values of the same spelling in
    // AnimatedState.
    RegisterComponent<ComicsFrame>(types, "Entities.ComicsFrame")
        .Field("AnimationName", &ComicsFrame::AnimationName)
        .Field("AudioClip", &ComicsFrame::AudioClip)
        .Field("Text", &ComicsFrame::Text)
        .Field("FadeIn", &ComicsFrame::FadeIn)
        .Field("FadeOut", &ComicsFrame::FadeOut);
    RegisterComponent<MapObject>(types, "Entities.MapObject");
    RegisterControllers(types);
    RegisterStates(types);
    RegisterWaitingStates(types);
    RegisterActions(types.Registry());
    // Follows the actions, which are authored inside the standard handler that this call
    // registers.
    RegisterHandlers(types);
    RegisterZones(types);
    RegisterViews(types);
    RegisterEnvironment(types);
    RegisterRunners(types);
}

}  // namespace Quorvane::Entities
