#include "game/entities/EntitiesTypes.h"

#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "game/entities/ActionHandler.h"
#include "game/entities/AudioHandler.h"
#include "game/entities/CameraZone.h"
#include "game/entities/Claimable.h"
#include "game/entities/ComicsFrame.h"
#include "game/entities/FSMStateController.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/InteractiveObject.h"
#include "game/entities/JumpHandler.h"
#include "game/entities/LoopStateController.h"
#include "game/entities/MapObject.h"
#include "game/entities/State.h"
#include "game/entities/StateControllerSetState.h"
#include "game/entities/TriggerZone.h"
#include "game/entities/VFXHandler.h"

namespace Quorvane::Entities
{
namespace
{

using Engine::Content::RegisterComponent;
using StateController::States::StateBase;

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
    registry.RegisterEnum<StateBase::EProgressBarPosition>(
        "Entities.StateController.States.StateBase.EProgressBarPosition",
        {{StateBase::EProgressBarPosition::ColliderTop, "ColliderTop"},
         {StateBase::EProgressBarPosition::ColliderCenter, "ColliderCenter"},
         {StateBase::EProgressBarPosition::Custom, "Custom"}});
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
    registry.RegisterEnum<StateBase::EActionHandlerType>(
        "Entities.StateController.States.StateBase.EActionHandlerType",
        {{StateBase::EActionHandlerType::None, "None"},
         {StateBase::EActionHandlerType::Standard, "Standard"},
         {StateBase::EActionHandlerType::FSM, "FSM"}});
}

void RegisterStates(Engine::Content::ComponentTypes& types)
{
    RegisterStateEnums(types.Registry());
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
    RegisterComponent<StateController::States::State>(types, "Entities.StateController.States.State")
        .Base<StateBase>();
}

void RegisterHandlers(Engine::Content::ComponentTypes& types)
{
    using namespace StateController::Handlers;
    types.Registry()
        .Register<JumpHandler>("Entities.StateController.Handlers.JumpHandler")
        .Field("JumpWhenRequireAttention", &JumpHandler::JumpWhenRequireAttention)
        .Field("JumpWhenTaskStarted", &JumpHandler::JumpWhenTaskStarted)
        .Field("JumpWhenInteractStarted", &JumpHandler::JumpWhenInteractStarted)
        .Field("JumpWhenInteractProcessed", &JumpHandler::JumpWhenInteractProcessed)
        .Field("JumpWhenStateEntered", &JumpHandler::JumpWhenStateEntered);
    RegisterComponent<JumpHandlerNone>(types, "Entities.StateController.Handlers.JumpHandlerNone")
        .Base<JumpHandler>();
    RegisterComponent<AudioHandlerNone>(types, "Entities.StateController.Handlers.AudioHandlerNone");
    RegisterComponent<VFXHandlerNone>(types, "Entities.StateController.Handlers.VFXHandlerNone");
    RegisterComponent<ActionHandlerNone>(types, "Entities.StateController.Handlers.ActionHandlerNone");
}

void RegisterControllers(Engine::Content::ComponentTypes& types)
{
    using namespace StateController;
    RegisterComponent<ForwardStateController>(types, "Entities.StateController.ForwardStateController")
        .Field("FirstStateIndex", &ForwardStateController::FirstStateIndex)
        .Field("LastStateIndex", &ForwardStateController::LastStateIndex);
    RegisterComponent<LoopStateController>(types, "Entities.StateController.LoopStateController")
        .Base<ForwardStateController>()
        .Field("LoopStartIndex", &LoopStateController::LoopStartIndex);
    RegisterComponent<FSMStateController>(types, "Entities.StateController.FSMStateController")
        .Base<ForwardStateController>()
        .Field("Comment", &FSMStateController::Comment);
    types.Registry()
        .Register<StateControllerSetState>("Entities.StateController.StateControllerSetState")
        .Base<Engine::Animation::AuthoredStateMachineAction>()
        .Field("StateController", &StateControllerSetState::StateController)
        .Field("StateIndex", &StateControllerSetState::StateIndex);
    RegisterComponent<InteractiveObject>(types, "Entities.InteractiveObject");
}

void RegisterZones(Engine::Content::ComponentTypes& types)
{
    RegisterComponent<TriggerZoneActivator>(types, "Entities.TriggerZoneActivator");
    RegisterComponent<TriggerZone>(types, "Entities.TriggerZone").Field("Rect", &TriggerZone::Rect);
    types.Registry().RegisterEnum<CameraZone::EMode>(
        "Entities.CameraZone.EMode",
        {{CameraZone::EMode::Static, "Static"}, {CameraZone::EMode::Timeout, "Timeout"}});
    RegisterComponent<CameraZone>(types, "Entities.CameraZone")
        .Base<TriggerZone>()
        .Field("Mode", &CameraZone::Mode)
        .Field("ActivateMode", &CameraZone::ActivateMode)
        .Field("Timeout", &CameraZone::Timeout);
}

}  // namespace

void RegisterEntitiesTypes(Engine::Content::ComponentTypes& types)
{
    RegisterComponent<Claimable>(types, "Entities.Claimable");
    RegisterComponent<ComicsFrame>(types, "Entities.ComicsFrame")
        .Field("AnimationName", &ComicsFrame::AnimationName)
        .Field("AudioClip", &ComicsFrame::AudioClip)
        .Field("Text", &ComicsFrame::Text)
        .Field("FadeIn", &ComicsFrame::FadeIn)
        .Field("FadeOut", &ComicsFrame::FadeOut);
    RegisterComponent<MapObject>(types, "Entities.MapObject");
    RegisterControllers(types);
    RegisterStates(types);
    RegisterHandlers(types);
    RegisterZones(types);
}

}  // namespace Quorvane::Entities
