/*
 * Fills the container of a level scene from two ordered tables, whose rows pair a name with a
 * function that receives the scope and the builder. The functions capture nothing, so their
 * settings come from the scope's authored fields or this file's constants. LevelSteps hands over
 * to InterfaceSteps in its InstallUI row; the rows after that work on the scene itself and end
 * with a build callback that reports the start of play. OnScopeDisposed later reports the stop.
 * FindBuiltResolver is the way in for objects of the scene that need the finished container.
 */
#include "game/scopes/GameplayScope.h"

#include <functional>
#include <memory>

#include "engine/bus/BusOptions.h"
#include "engine/core/Exceptions.h"
#include "engine/di/MessageBrokerRegistration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/MobileSleepHandler.h"
#include "framework/app-services/PauseService.h"
#include "framework/core/SceneAutoInjector.h"
#include "framework/platform/PlatformInterfaces.h"
#include "game/audio/AmbientAudioService.h"
#include "game/audio/CoreGameAudioService.h"
#include "game/audio/GameplayMusicService.h"
#include "game/economy/NullCoreGameBoosterHandlerService.h"
#include "game/economy/NullCoreTimeBoosterController.h"
#include "game/entities/ActionSceneScope.h"
#include "game/entities/ClaimService.h"
#include "game/entities/LevelContextService.h"
#include "game/entities/ObjectService.h"
#include "game/entities/SavedLevelActionsService.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/AviabilityService.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/FogOfWarService.h"
#include "game/level/GameStateManager.h"
#include "game/level/GoalService.h"
#include "game/level/MouseInputService.h"
#include "game/level/ResourceService.h"
#include "game/level/ScrollCoreGameInputController.h"
#include "game/level/ShakeService.h"
#include "game/level/TaskService.h"
#include "game/level/TimeService.h"
#include "game/level/WayPointPathSystemInstaller.h"
#include "game/level/WorkerService.h"
#include "game/level/WorkerSpeedMultiplier.h"
#include "game/ui/level/CoreGameWindowManager.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIGoalPanel.h"
#include "game/ui/level/UIHintService.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "game/ui/level/UIResourcePanel.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITimeBoosterPanel.h"
#include "game/ui/level/UITimebar.h"

namespace Quorvane::Scopes
{
namespace
{

using Builder = Engine::DI::ContainerBuilder;
using Core::Services::Platform::IPlatformEventService;

// Must equal the tag set on the objects in the level scenes. If it is changed only here, the
// editing aids stay active in the running level.
constexpr const char* EditorModeOnlyTag = "EditorModeOnly";
// The level's bus options: registered for the scope and given to each of its brokers.
constexpr Engine::BusOptions LevelBusOptions{};

// Editing aids of the level scene are switched off before any level service runs.
void DeactivateEditorModeOnly(Engine::SceneObject& object)
{
    // Only the tagged object itself is switched off here; an untagged one is left as it is and
    // merely passed through on the way to its children.
    if (object.GetTag() == EditorModeOnlyTag)
    {
        object.SetActive(false);
    }
    // The walk also goes on below an object that was just switched off, so a tagged child is
    // switched off in its own right and does not depend on its parent's state.
    for (Engine::SceneObject* child : object.GetChildren())
    {
        DeactivateEditorModeOnly(*child);
    }
}

// Areas of the level not built yet leave their rows out; each adds its row at its place.
constexpr ScopeStep<GameplayScope> LevelSteps[]{
    {"MessageBus", [](GameplayScope&, Builder& builder) { builder.RegisterInstance(LevelBusOptions); }},
    {"StateBroadcastMessage", [](GameplayScope&, Builder& builder)
     { Engine::DI::RegisterMessageBroker<GameplayScope::StateBroadcastMessage>(builder, LevelBusOptions); }},
    {"GameplaySettings",
     [](GameplayScope& scope, Builder& builder) { builder.RegisterInstance(scope.GameplaySettings); }},
    {"WayPointPathSystemInstaller",
     [](GameplayScope&, Builder& builder) { Services::WayPointPathSystemInstaller::Install(builder); }},
    {"GameStateManager", [](GameplayScope& scope, Builder& builder)
     { Services::GameStateManager::Install(builder, LevelBusOptions, scope.GameStateManagerSettings); }},
    {"LevelContextService",
     [](GameplayScope&, Builder& builder) { Entities::LevelContextService::Install(builder); }},
    {"TimeService", [](GameplayScope&, Builder& builder) { Services::TimeService::Install(builder); }},
    {"MobileSleepHandler",
     [](GameplayScope&, Builder& builder) { Core::Services::MobileSleepHandler::Install(builder); }},
    {"PauseService",
     [](GameplayScope&, Builder& builder) { Core::Services::PauseService::Install(builder); }},
    {"ActionSceneScope",
     [](GameplayScope&, Builder& builder) { Entities::StateController::ActionSceneScope::Install(builder); }},
    // Trigger colliders are skipped: a tap on a zone finds the object behind it.
    {"MouseInputService", [](GameplayScope&, Builder& builder)
     { Services::MouseInputService::Install(builder, LevelBusOptions, false); }},
    {"CoreGameInputProcessor", [](GameplayScope& scope, Builder& builder)
     { Services::CoreGameInputProcessor::Install(builder, scope.CoreGameInputProcessorSettings); }},
    {"ScrollCoreGameInputController",
     [](GameplayScope&, Builder& builder) { Services::ScrollCoreGameInputController::Install(builder); }},
    {"ShakeService", [](GameplayScope&, Builder& builder) { Services::ShakeService::Install(builder); }},
    {"ObjectService", [](GameplayScope&, Builder& builder) { Entities::ObjectService::Install(builder); }},
    {"WorkerSpeedMultiplier",
     [](GameplayScope&, Builder& builder) { Services::WorkerSpeedMultiplier::Install(builder); }},
    {"WorkerService", [](GameplayScope&, Builder& builder) { Services::WorkerService::Install(builder); }},
    {"ResourceService", [](GameplayScope& scope, Builder& builder)
     { Services::ResourceService::Install(builder, scope.ResourceServiceSettings); }},
    {"AviabilityService",
     [](GameplayScope&, Builder& builder) { Services::AviabilityService::Install(builder); }},
    {"CoreGameBoosterHandlerService",
     [](GameplayScope&, Builder& builder) { Services::NullCoreGameBoosterHandlerService::Install(builder); },
     StandIn},
    {"CoreTimeBoosterController",
     [](GameplayScope&, Builder& builder) { Services::NullCoreTimeBoosterController::Install(builder); },
     StandIn},
    {"GoalService", [](GameplayScope&, Builder& builder) { Services::GoalService::Install(builder); }},
    {"TaskService",
     [](GameplayScope&, Builder& builder) { Services::TaskService::Install(builder, LevelBusOptions); }},
    {"ClaimService", [](GameplayScope&, Builder& builder) { Entities::ClaimService::Install(builder); }},
    {"CoreGameAudioService",
     [](GameplayScope& scope, Builder& builder)
     {
         // The asset is dereferenced at once, so this row relies on RequiredAsset not handing back
         // null. The settings are read while the step runs, not when the audio service is first
         // resolved.
         Services::CoreGameAudioService::Install(
             builder,
             RequiredAsset(scope.AudioSettingsAsset, "The level scope's AudioSettingsAsset")->Settings);
     }},
    {"GameplayMusicService",
     [](GameplayScope&, Builder& builder) { Services::GameplayMusicService::Install(builder); }},
    {"AmbientAudioService",
     [](GameplayScope&, Builder& builder) { Services::AmbientAudioService::Install(builder); }},
    {"FogOfWarService",
     [](GameplayScope& scope, Builder& builder)
     {
         // A level without fog registers nothing here, so code shared by all levels cannot count
         // on this scope providing FogOfWarService. The texture is asked for inside the condition,
         // which lets a level without fog leave it unset.
         if (scope.UseFogOfWar)
         {
             // The returned texture is not used: the call is made for the requirement alone,
             // before the service is installed with the settings that contain it. The text names
             // the field a level author has to fill.
             RequiredAsset(scope.FogSettings.FogTexture, "The level scope's FogSettings.FogTexture");
             Services::FogOfWarService::Install(builder, scope.FogSettings, scope.GetSceneObject());
         }
     }},
    {"AdditionalObjectRewardService",
     [](GameplayScope& scope, Builder& builder) {
         // The settings are the scope's own authored record, so each level can carry different
         // values without a change to this table.
         Services::AdditionalObjectRewardService::Install(builder,
                                                          scope.AdditionalObjectRewardServiceSettings);
     }},
    {"CoreGameCameraService", [](GameplayScope& scope, Builder& builder)
     { Services::CoreGameCameraService::Install(builder, scope.CoreGameCameraServiceSettings); }},
    {"SavedLevelActionsService",
     [](GameplayScope&, Builder& builder) { Services::SavedLevelActionsService::Install(builder); }},
    {"InstallUI",
     [](GameplayScope& scope, Builder& builder) { RunSteps(scope, GameplayScope::UISteps(), builder); }},
    {"InstallAutoInjectors", [](GameplayScope& scope, Builder& builder)
     { Core::SceneAutoInjector::Install(builder, scope.GetSceneObject()); }},
    {"EditorModeOnly",
     [](GameplayScope& scope, Builder&)
     {
         // This row registers nothing and acts on the scene while the steps run. A scope object
         // that is in no scene has no roots to walk, and the row then does nothing.
         if (Engine::Scene* scene = scope.GetSceneObject().GetScene())
         {
             // Starts from every root of the scene and not from the scope's object, because tagged
             // objects may lie outside the scope's own branch.
             for (Engine::SceneObject* root : scene->GetRootObjects())
             {
                 DeactivateEditorModeOnly(*root);
             }
         }
     }},
    {"RootTransform",
     [](GameplayScope& scope, Builder& builder)
     {
         // Climbs from the scope's object to the top of its branch. For a scope at
         // Level/Systems/Scope the loop steps to Systems, then to Level, and stops there; a scope
         // that is itself a root registers its own transform, as the loop never runs. In a scene
         // with several roots this is the one above the scope, not the others.
         Engine::Transform* root = &scope.GetSceneObject().GetTransform();
         while (root->GetParent() != nullptr)
         {
             root = root->GetParent();
         }
         // Shares the root object's ownership, so the instance never outlives its object's memory.
         builder.RegisterInstance(
             std::shared_ptr<Engine::Transform>(root->GetSceneObject().shared_from_this(), root));
     }},
    {"GameplayStarted",
     [](GameplayScope&, Builder& builder)
     {
         // Registering the callback does not call the platform yet: the call waits until the
         // container is built, so a build that fails before that point does not announce play. The
         // event service is not among this file's rows; the resolver has to reach it through the
         // parent scope. The matching GameplayStopped is sent by OnScopeDisposed, so a change to
         // one needs a look at the other.
         builder.RegisterBuildCallback([](Engine::DI::IObjectResolver& resolver)
                                       { resolver.Resolve<IPlatformEventService>()->GameplayStarted(); });
     }},
};

// Interface services not built yet leave their rows out, as above.
constexpr ScopeStep<GameplayScope> InterfaceSteps[]{
    {"GameLayout", [](GameplayScope&, Builder& builder) { UI::CoreGame::GameLayout::Install(builder); }},
    {"UIResourcePanel",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIResourcePanel::Install(builder); }},
    {"UIGoalPanel", [](GameplayScope&, Builder& builder) { UI::CoreGame::UIGoalPanel::Install(builder); }},
    {"UIProgressBarService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIProgressBarService::Install(builder); }, StandIn},
    {"UIOutlineService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIOutlineService::Install(builder); }, StandIn},
    {"UIBlockedPathDrawer",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIBlockedPathDrawer::Install(builder); }, StandIn},
    {"UIErrorTaskDrawer",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIErrorTaskDrawer::Install(builder); }, StandIn},
    {"UIHintService", [](GameplayScope&, Builder& builder) { UI::CoreGame::UIHintService::Install(builder); },
     StandIn},
    {"UIArrowService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIArrowService::Install(builder); }, StandIn},
    {"UIFloatingResourceService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIFloatingResourceService::Install(builder); },
     StandIn},
    {"UIIconOverObjectService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UIIconOverObjectService::Install(builder); },
     StandIn},
    {"UITapObjectService",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UITapObjectService::Install(builder); }, StandIn},
    {"UITimeBoosterPanel",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::UITimeBoosterPanel::Install(builder); }},
    {"UITimebar", [](GameplayScope&, Builder& builder) { UI::CoreGame::UITimebar::Install(builder); }},
    {"CoreGameWindowManager",
     [](GameplayScope&, Builder& builder) { UI::CoreGame::CoreGameWindowManager::Install(builder); }},
};

}  // namespace

// Gives a view of the constant table without copying it. The table has static storage, so the span
// stays valid for the whole run, and its order is the order in which the rows are installed.
std::span<const ScopeStep<GameplayScope>> GameplayScope::Steps()
{
    return LevelSteps;
}

// The InstallUI row reaches the interface table through this method, because InterfaceSteps is
// declared after LevelSteps and cannot be named there directly. A new interface service belongs in
// that table, between the layout and the window manager.
std::span<const ScopeStep<GameplayScope>> GameplayScope::UISteps()
{
    return InterfaceSteps;
}

// The service is asked of the parent handed in and not of the level's own resolver, whose scope is
// the one being disposed. With no parent there is nowhere to look the service up, so no stop is
// reported.
void GameplayScope::OnScopeDisposed(Engine::DI::IObjectResolver* parent)
{
    // The platform's event service lives in the root scope, which outlives every level.
    if (parent != nullptr)
    {
        parent->Resolve<IPlatformEventService>()->GameplayStopped();
    }
}

// Looks through the scene's roots in order and lets the first level scope found decide. `whose`
// only shapes the error text: "worker" gives "The level scope of the worker's scene is not built"
// or "The worker's scene has no level scope".
std::shared_ptr<Engine::DI::IObjectResolver> GameplayScope::FindBuiltResolver(
    const Engine::SceneObject& member, std::string_view whose)
{
    if (Engine::Scene* scene = member.GetScene())
    {
        for (Engine::SceneObject* root : scene->GetRootObjects())
        {
            // A root without a level scope in its branch yields null, and the search goes on with
            // the next root.
            if (const auto* level = root->GetComponentInChildren<GameplayScope>(true))
            {
                // A scope that exists but is not built ends the search with an error; later roots
                // are not tried. A caller that runs too early thus learns of it here and does not
                // receive a resolver that is not ready.
                if (!level->IsBuilt())
                {
                    throw Engine::InvalidOperationException("The level scope of the " + std::string(whose) +
                                                            "'s scene is not built");
                }
                return level->Resolver();
            }
        }
    }
    // Reached in two cases that share one message: `member` is in no scene at all, or none of the
    // scene's roots has a level scope below it.
    throw Engine::InvalidOperationException("The " + std::string(whose) + "'s scene has no level scope");
}

}  // namespace Quorvane::Scopes
