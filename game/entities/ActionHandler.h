#pragma once

#include <memory>

#include "engine/di/IObjectResolver.h"
#include "game/entities/MutableHandler.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The action handler of a state: the kind the state's ActionHandlerType names runs designer-built
// actions at the moments of the state's life.
class ActionHandler : public MutableHandler
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the scope that injects the handler's actions.
    void ActionHandlerConstruct(Engine::DI::IObjectResolver& resolver);

protected:
    // None once the scope is gone.
    std::shared_ptr<Engine::DI::IObjectResolver> GetResolver() const { return _resolver.lock(); }

private:
    // Weak: the handler must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
};

// Runs no action.
class ActionHandlerNone final : public ActionHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
