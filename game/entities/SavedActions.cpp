/*
 * Applies the two saved effects on state controllers. Each action keeps only a key and looks its
 * controller up through the scope's ObjectService at the moment it executes, so no pointer to a
 * level object is held between saving and running. A key that finds nothing throws before any
 * state changes.
 */
#include "game/entities/SavedActions.h"

#include "engine/core/Exceptions.h"
#include "framework/logging/Log.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"

namespace Quorvane::Services
{
namespace
{

Entities::StateController::IStateController& FindController(Engine::DI::IObjectResolver& resolver,
                                                            const std::string& guid)
{
    Entities::StateController::IStateController* controller =
        resolver.Resolve<Entities::ObjectService>()->FindByGuid(guid);
    if (controller == nullptr)
    {
        throw Engine::InvalidOperationException("No state controller of the level has the key \"" + guid +
                                                "\"");
    }
    return *controller;
}

}  // namespace

void SetStateControllerStateSavedAction::Execute(Engine::DI::IObjectResolver& resolver)
{
    FindController(resolver, Guid).SetState(StateIndex);
}

void CompleteStateControllerStateSavedAction::Execute(Engine::DI::IObjectResolver& resolver)
{
    // Logged ahead of the lookup, so the line appears even when the key then finds no controller.
    Logging::Log::Info("Completing state controller state");
    FindController(resolver, Guid).CompleteCurrentState();
}

}  // namespace Quorvane::Services
