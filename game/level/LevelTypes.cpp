/*
 * Registers the level's enums, settings structs and scene components under fixed string names, so
 * that authored data can be bound to the C++ types. RegisterLevelTypes does this in one pass and
 * keeps no state of its own. Plain types go into the registry held by `types`, components go
 * through RegisterComponent with `types` itself, and RegisterCameraTypes adds the camera part at
 * the end. The strings are separate from the C++ identifiers, so renaming a class or member leaves
 * its registered name as it was.
 */
#include "game/level/LevelTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/DepthAlignComponent.h"
#include "game/level/DirectionalAnimator.h"
#include "game/level/EllipsePathRotationController.h"
#include "game/level/FogOfWarLightComponent.h"
#include "game/level/FogOfWarService.h"
#include "game/level/GameCameraMode.h"
#include "game/level/GameStateManagerSettings.h"
#include "game/level/Goal.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"
#include "game/level/PositionDistributeHelper.h"
#include "game/level/ResourceService.h"
#include "game/level/SkeletonAligner.h"
#include "game/level/SkeletonAnimationRandomTime.h"
#include "game/level/TransformPositionAttachment.h"
#include "game/level/WayPoint.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/Worker.h"
#include "game/level/WorkerAnimatorEventListener.h"
#include "game/level/WorkerSettings.h"

namespace Quorvane::Services
{
namespace
{

// The camera modes are designer data of the level scope's camera settings and of its camera zones.
void RegisterCameraTypes(Engine::Data::TypeRegistry& registry)
{
    // The common base registers no fields; each mode below links to it through Base.
    registry.Register<GameCameraMode>("Services.GameCameraMode");
    // This mode registers a point, where the three after it register a Target.
    registry.Register<GameCameraModeSingleScreen>("Services.GameCameraModeSingleScreen")
        .Base<GameCameraMode>()
        .Field("CenterPoint", &GameCameraModeSingleScreen::CenterPoint);
    registry.Register<GameCameraModeFollow>("Services.GameCameraModeFollow")
        .Base<GameCameraMode>()
        .Field("Target", &GameCameraModeFollow::Target);
    // Has the same shape as the follow mode, with one Target field, so the registered name is what
    // tells the two apart.
    registry.Register<GameCameraModeSpotLight>("Services.GameCameraModeSpotLight")
        .Base<GameCameraMode>()
        .Field("Target", &GameCameraModeSpotLight::Target);
    registry.Register<GameCameraModeFreeFollow>("Services.GameCameraModeFreeFollow")
        .Base<GameCameraMode>()
        .Field("Target", &GameCameraModeFreeFollow::Target);
    // Follows the mode types because the camera settings are among the data that use them.
    registry.Register<CoreGameCameraService::Settings>("Services.CoreGameCameraService.Settings")
        .Field("SingleScreenCamera", &CoreGameCameraService::Settings::SingleScreenCamera)
        .Field("FollowCamera", &CoreGameCameraService::Settings::FollowCamera)
        .Field("SpotlightCamera", &CoreGameCameraService::Settings::SpotlightCamera)
        .Field("DefaultMode", &CoreGameCameraService::Settings::DefaultMode);
}

}  // namespace

void RegisterLevelTypes(Engine::Content::ComponentTypes& types)
{
    // Held by reference, since entries added to a copy would never reach `types`.
    Engine::Data::TypeRegistry& registry = types.Registry();
    // Each enumerator is paired with its name by hand, so a new one needs its own pair here. The
    // two sides are independent: if EResourceType::Pie were renamed in C++, the left side would
    // change and the registered name would still be "Pie".
    registry.RegisterEnum<EResourceType>("Services.EResourceType", {{EResourceType::Food, "Food"},
                                                                    {EResourceType::Materials, "Materials"},
                                                                    {EResourceType::Pie, "Pie"},
                                                                    {EResourceType::Water, "Water"},
                                                                    {EResourceType::MagicDust, "MagicDust"},
                                                                    {EResourceType::Dust, "Dust"},
                                                                    {EResourceType::MagicLock, "MagicLock"},
                                                                    {EResourceType::Potion, "Potion"}});
    registry.RegisterEnum<EWorkerType>("Services.EWorkerType", {{EWorkerType::Standard, "Standard"},
                                                                {EWorkerType::Elvarin, "Elvarin"},
                                                                {EWorkerType::Morvath, "Morvath"}});
    // EWorkType is nested in Worker, and the registered name repeats that nesting with dots. The
    // C++ namespace is shortened to "Services" throughout.
    registry.RegisterEnum<Worker::EWorkType>("Services.Worker.EWorkType",
                                             {{Worker::EWorkType::None, "None"},
                                              {Worker::EWorkType::Interacting, "Interacting"},
                                              {Worker::EWorkType::Picking, "Picking"},
                                              {Worker::EWorkType::Digging, "Digging"},
                                              {Worker::EWorkType::Building, "Building"},
                                              {Worker::EWorkType::Chopping, "Chopping"},
                                              {Worker::EWorkType::Hidden, "Hidden"}});
    // Fields are bound by pointer to member, so removing Count or Type stops this from compiling,
    // but a newly added member goes unnoticed until it gets a Field line.
    registry.Register<Resource>("Services.Resource")
        .Field("Count", &Resource::Count)
        .Field("Type", &Resource::Type);
    // Resources registers itself and is only given its name here, so a change to how it is
    // registered belongs in that class.
    Resources::RegisterType(registry, "Services.Resources");
    registry.Register<ResourceService::Settings>("Services.ResourceService.Settings")
        .Field("DisplayResources", &ResourceService::Settings::DisplayResources)
        .Field("StartResources", &ResourceService::Settings::StartResources);
    // Registered on its own because the state manager's settings, next, contain it as a field.
    registry.Register<VictoryGameState::Settings>("Services.VictoryGameState.Settings")
        .Field("VictoryFX", &VictoryGameState::Settings::VictoryFX);
    // Taking this member's address needs the complete struct, which GameStateManager.h alone does
    // not give: the definition is in GameStateManagerSettings.h, hence that include.
    registry.Register<GameStateManager::Settings>("Services.GameStateManager.Settings")
        .Field("VictoryGameStateSettings", &GameStateManager::Settings::VictoryGameStateSettings);
    registry
        .Register<AdditionalObjectRewardService::Settings>("Services.AdditionalObjectRewardService.Settings")
        .Field("AppearEffect", &AdditionalObjectRewardService::Settings::AppearEffect)
        .Field("AttachEffect", &AdditionalObjectRewardService::Settings::AttachEffect);
    registry.Register<CoreGameInputProcessor::Settings>("Services.CoreGameInputProcessor.Settings")
        .Field("EmptyClickVFX", &CoreGameInputProcessor::Settings::EmptyClickVFX);

    // Only the authored part of a goal is registered. Its completion stays private to Goal and is
    // saved by GoalService instead. Id defaults to "goal_id", so two goals that both keep the
    // default count as one goal type.
    Engine::Content::RegisterComponent<Goal>(types, "Services.Goal")
        .Field("Id", &Goal::Id)
        .Field("Icon", &Goal::Icon);

    // The enum is registered as EPathPointMoveMode, while the way point's field is called
    // MovementMode; both spellings are registered names and need not match.
    registry.RegisterEnum<WayPoint::EPathPointMoveMode>(
        "Services.WayPoint.EPathPointMoveMode",
        {{WayPoint::EPathPointMoveMode::Normal, "Normal"}, {WayPoint::EPathPointMoveMode::Skip, "Skip"}});
    Engine::Content::RegisterComponent<WayPoint>(types, "Services.WayPoint")
        .Field("MovementMode", &WayPoint::MovementMode)
        .Field("ConnectedObjects", &WayPoint::ConnectedObjects)
        .Field("ConnectedPoints", &WayPoint::ConnectedPoints);
    // DebugDraw is the one field registered for the graph; the links between points are registered
    // on WayPoint.
    Engine::Content::RegisterComponent<WayPointPathGraph>(types, "Services.WayPointPathGraph")
        .Field("DebugDraw", &WayPointPathGraph::DebugDraw);
    // The names carry the layer number as text, so putting a new layer in the middle and
    // renumbering the enumerators would leave existing names pointing at different layers unless
    // these pairs are adjusted with it.
    registry.RegisterEnum<DepthAlignLayer>("Services.DepthAlignLayer", {{DepthAlignLayer::Layer1, "Layer1"},
                                                                        {DepthAlignLayer::Layer2, "Layer2"},
                                                                        {DepthAlignLayer::Layer3, "Layer3"},
                                                                        {DepthAlignLayer::Layer4, "Layer4"},
                                                                        {DepthAlignLayer::Layer5, "Layer5"}});
    Engine::Content::RegisterComponent<DepthAlignComponent>(types, "Services.DepthAlignComponent")
        .Field("Layer", &DepthAlignComponent::Layer);
    Engine::Content::RegisterComponent<EllipsePathRotationController>(
        types, "Services.EllipsePathRotationController")
        .Field("RadiusX", &EllipsePathRotationController::RadiusX)
        .Field("RadiusY", &EllipsePathRotationController::RadiusY)
        .Field("TargetTransforms", &EllipsePathRotationController::TargetTransforms);
    Engine::Content::RegisterComponent<TransformPositionAttachment>(types,
                                                                    "Services.TransformPositionAttachment")
        .Field("TargetTransform", &TransformPositionAttachment::TargetTransform);
    // Registered by name alone: with no Field lines, it offers nothing to set through the
    // registry.
    Engine::Content::RegisterComponent<SkeletonAnimationRandomTime>(types,
                                                                    "Services.SkeletonAnimationRandomTime");
    Engine::Content::RegisterComponent<PositionDistributeHelper>(types, "Services.PositionDistributeHelper")
        .Field("Offset", &PositionDistributeHelper::Offset)
        .Field("Step", &PositionDistributeHelper::Step);
    Engine::Content::RegisterComponent<SkeletonAligner>(types, "Services.SkeletonAligner")
        .Field("PathContainer", &SkeletonAligner::PathContainer)
        .Field("ContentContainer", &SkeletonAligner::ContentContainer);
    Engine::Content::RegisterComponent<DirectionalAnimator>(types, "Services.DirectionalAnimator")
        .Field("DownLeft", &DirectionalAnimator::DownLeft)
        .Field("UpRight", &DirectionalAnimator::UpRight)
        .Field("Down", &DirectionalAnimator::Down);
    // Like SkeletonAnimationRandomTime, it has a name and no registered fields.
    Engine::Content::RegisterComponent<WorkerAnimatorEventListener>(types,
                                                                    "Services.WorkerAnimatorEventListener");

    // Works as Resources does above: the class lists its own fields and receives only the name.
    WorkerSettings::RegisterType(registry, "Services.WorkerSettings");
    using EBlocked = MovementController::EPathBecameBlockedBehaviour;
    // The alias only shortens the C++ side of the pairs; the registered name keeps the full
    // nesting under MovementController.
    registry.RegisterEnum<EBlocked>("Services.MovementController.EPathBecameBlockedBehaviour",
                                    {{EBlocked::Stop, "Stop"},
                                     {EBlocked::SkipAndTeleport, "SkipAndTeleport"},
                                     {EBlocked::WaitForPath, "WaitForPath"},
                                     {EBlocked::Ignore, "Ignore"},
                                     {EBlocked::MustConnectedToHome, "MustConnectedToHome"}});
    registry.RegisterEnum<PathSeeker::EPathMode>(
        "Services.PathSeeker.EPathMode",
        {{PathSeeker::EPathMode::Inclusive, "Inclusive"}, {PathSeeker::EPathMode::Exclusive, "Exclusive"}});
    // A second enum nested in Worker, registered apart from EWorkType under its own name.
    registry.RegisterEnum<Worker::ERegisterMode>(
        "Services.Worker.ERegisterMode",
        {{Worker::ERegisterMode::MainBuildingPathAvailable, "MainBuildingPathAvailable"},
         {Worker::ERegisterMode::Always, "Always"}});
    // Two registered names differ from their members: "_registerMode" binds to RegisterMode and
    // "_bounds" to Bounds. The leading underscore is part of the key, so tidying the strings to
    // match the members would break the link with data that uses them.
    Engine::Content::RegisterComponent<Worker>(types, "Services.Worker")
        .Field("_registerMode", &Worker::RegisterMode)
        .Field("VFXSpeedExplosion", &Worker::VFXSpeedExplosion)
        .Field("VFXSpeedTrail", &Worker::VFXSpeedTrail)
        .Field("Type", &Worker::Type)
        .Field("_bounds", &Worker::Bounds);
    registry.Register<FogOfWarService::Settings>("Services.FogOfWarService.Settings")
        .Field("FogTexture", &FogOfWarService::Settings::FogTexture);
    // A component placed on scene objects, unlike the fog settings above, which are a plain struct
    // in the registry.
    Engine::Content::RegisterComponent<FogOfWarLightComponent>(types, "Services.FogOfWarLightComponent")
        .Field("Radius", &FogOfWarLightComponent::Radius)
        .Field("ScaleFactor", &FogOfWarLightComponent::ScaleFactor);
    // The helper takes the registry rather than `types`, because the camera types are all plain
    // types and none is a component.
    RegisterCameraTypes(registry);
}

}  // namespace Quorvane::Services
