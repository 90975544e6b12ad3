/*
 * Fills the container of a single runner by running a fixed table of steps against the runner's
 * own object. Waking the component makes the base class ask FindParent for the enclosing container
 * and then run the table while the child container is being configured. The settings and the
 * transform go in as instances that already exist; the runner component is put on the object by
 * the last step.
 */
#include "game/scopes/RunnerScope.h"

#include "engine/di/SceneRegistration.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/PauseService.h"
#include "framework/effects/VFXService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/Runner.h"
#include "game/entities/RunnerDirectionalAnimator.h"
#include "game/level/EffectsController.h"
#include "game/level/MovementController.h"
#include "game/level/PathSeeker.h"
#include "game/level/WayPointPathGraph.h"
#include "game/level/WorkerSpeedMultiplier.h"
#include "game/scopes/GameplayScope.h"

namespace Quorvane::Scopes
{
namespace
{

using Builder = Engine::DI::ContainerBuilder;

constexpr ScopeStep<RunnerScope> RunnerSteps[]{
    {"WorkerSettings",
     [](RunnerScope& scope, Builder& builder)
     {
         // Shares the scope's ownership, so the instance is the authored record itself.
         builder.RegisterInstance(
             std::shared_ptr<Services::WorkerSettings>(scope.shared_from_this(), &scope.WorkerSettings));
     }},
    {"RunnerDirectionalAnimator",
     [](RunnerScope& scope, Builder& builder)
     {
         // The object is passed as an explicit parameter because no step in this table registers a
         // SceneObject.
         builder.Register<Entities::RunnerDirectionalAnimator>().AsSelf().WithParameter(
             Engine::Ref<Engine::SceneObject>(&scope.GetSceneObject()));
     }},
    {"Transform",
     [](RunnerScope& scope, Builder& builder)
     {
         Engine::SceneObject& object = scope.GetSceneObject();
         // The pointer addresses the transform but shares ownership of the scene object, so the
         // object's memory lasts as long as the container holds the instance.
         builder.RegisterInstance(
             std::shared_ptr<Engine::Transform>(object.shared_from_this(), &object.GetTransform()));
     }},
    {"EffectsController",
     [](RunnerScope&, Builder& builder) { Services::EffectsController::Install(builder); }},
    {"PathSeeker", [](RunnerScope&, Builder& builder) { builder.Register<Services::PathSeeker>().AsSelf(); }},
    {"MovementController",
     [](RunnerScope&, Builder& builder) { Services::MovementController::Install(builder); }},
    {"Runner",
     [](RunnerScope& scope, Builder& builder)
     {
         Engine::SceneObject& object = scope.GetSceneObject();
         // Must run before the registration below, which looks for the component on the object. An
         // object that already carries a Runner keeps it and gets no second one.
         object.GetOrAddComponent<Entities::Runner>();
         Engine::DI::RegisterComponentInHierarchy<Entities::Runner>(builder, object).AsSelf();
     }},
};

}  // namespace

std::span<const ScopeStep<RunnerScope>> RunnerScope::Steps()
{
    return RunnerSteps;
}

Entities::Runner* RunnerScope::GetBuiltRunner() const
{
    // The last step adds the component before the container is finished, so a failed build can
    // leave a Runner on the object. Testing IsBuilt first answers null in that case.
    return IsBuilt() ? GetSceneObject().GetComponent<Entities::Runner>() : nullptr;
}

std::shared_ptr<Engine::DI::IObjectResolver> RunnerScope::FindParent() const
{
    return GameplayScope::FindBuiltResolver(GetSceneObject(), "runner");
}

}  // namespace Quorvane::Scopes
