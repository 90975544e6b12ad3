/*
 * Fills the container of a single worker from an ordered table of steps. The base class runs the
 * table when the component wakes, inside a child of the level scope's container, so the services
 * here can draw on the level's. Settings and transform enter as existing instances, the
 * directional animator and the worker as components already standing in the object's hierarchy,
 * and the rest as registrations that the container fulfils.
 */
#include "game/scopes/WorkerScope.h"

#include "engine/data/TypeRegistry.h"
#include "engine/di/SceneRegistration.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "framework/effects/VFXService.h"
#include "framework/extensions/BoundsExtensions.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/level/DirectionalAnimator.h"
#include "game/level/EffectsController.h"
#include "game/level/LevelGameplaySettings.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"
#include "game/level/ResourceService.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/Worker.h"
#include "game/level/WorkerAnimator.h"
#include "game/level/WorkerService.h"
#include "game/level/WorkerSpeedMultiplier.h"
#include "game/save/ISceneSerializable.h"
#include "game/save/SceneSerializationService.h"
#include "game/scopes/GameplayScope.h"

namespace Quorvane::Scopes
{
namespace
{

using Builder = Engine::DI::ContainerBuilder;

// Areas not built yet leave their rows out; each adds its row at its place in the order.
constexpr ScopeStep<WorkerScope> WorkerSteps[]{
    {"WorkerSettings",
     [](WorkerScope& scope, Builder& builder)
     {
         // Shares the scope's ownership, so the instance is the authored record itself.
         builder.RegisterInstance(
             std::shared_ptr<Services::WorkerSettings>(scope.shared_from_this(), &scope.WorkerSettings));
     }},
    {"EffectsController",
     [](WorkerScope&, Builder& builder) { Services::EffectsController::Install(builder); }},
    {"PathSeeker", [](WorkerScope&, Builder& builder) { builder.Register<Services::PathSeeker>().AsSelf(); }},
    {"MovementController",
     [](WorkerScope&, Builder& builder) { Services::MovementController::Install(builder); }},
    {"WorkerAnimator", [](WorkerScope&, Builder& builder) { Services::WorkerAnimator::Install(builder); }},
    {"AITaskRunner",
     [](WorkerScope&, Builder& builder) { builder.Register<Services::Worker::TaskRunner>().AsSelf(); }},
    {"Transform",
     [](WorkerScope& scope, Builder& builder)
     {
         Engine::SceneObject& object = scope.GetSceneObject();
         // Points at the transform while sharing ownership of the whole scene object, since the
         // transform belongs to the object and has no owner of its own to share.
         builder.RegisterInstance(
             std::shared_ptr<Engine::Transform>(object.shared_from_this(), &object.GetTransform()));
     }},
    {"DirectionalAnimator",
     [](WorkerScope& scope, Builder& builder)
     {
         // Nothing is added to the object here, so the figure must already carry this component
         // when the scope wakes.
         Engine::DI::RegisterComponentInHierarchy<Services::DirectionalAnimator>(builder,
                                                                                 scope.GetSceneObject())
             .AsSelf();
     }},
    {"Worker",
     [](WorkerScope& scope, Builder& builder)
     {
         // The worker must already be present too, unlike a runner, which its scope adds when
         // absent. The two interfaces lead to the same component, so code that asks for either
         // contract reaches this worker without knowing its type.
         Engine::DI::RegisterComponentInHierarchy<Services::Worker>(builder, scope.GetSceneObject())
             .AsSelf()
             .As<Services::ISceneSerializable, Core::Extensions::IBoundsProvider>();
     }},
};

}  // namespace

std::span<const ScopeStep<WorkerScope>> WorkerScope::Steps()
{
    return WorkerSteps;
}

std::shared_ptr<Engine::DI::IObjectResolver> WorkerScope::FindParent() const
{
    // Replaces the base lookup, which would answer the root scope and leave the level's services
    // out of reach. Build treats a null parent as a request for a parentless container, so an
    // absent level scope has to surface as an exception for the build to fail.
    return GameplayScope::FindBuiltResolver(GetSceneObject(), "worker");
}

}  // namespace Quorvane::Scopes
