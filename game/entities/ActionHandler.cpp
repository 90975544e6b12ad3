/*
 * Takes the scope by injection and holds it weakly, so GetResolver returns it only while something
 * else still owns it.
 */
#include "game/entities/ActionHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

void ActionHandler::Inject(Engine::DI::IObjectResolver& resolver)
{
    Engine::DI::CallConstruct(resolver, this, &ActionHandler::ActionHandlerConstruct);
}

void ActionHandler::ActionHandlerConstruct(Engine::DI::IObjectResolver& resolver)
{
    _resolver = resolver.weak_from_this();
}

}  // namespace Quorvane::Entities::StateController::Handlers
