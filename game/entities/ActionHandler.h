#pragma once

#include <memory>

#include "engine/di/EntryPoints.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The action handler of a state, on the state's own object: the kind the state's
// ActionHandlerType names runs designer-built actions at the moments of the state's life. While its
// controller restores a saved level it is muted, so that entering the saved state again runs no
// action. Injected and initialised by the level scope's scene injector.
class ActionHandler : public Core::CoreComponent,
                      public Core::IAutoInject,
                      public Engine::DI::IInjectable,
                      public Engine::DI::IInitializable
{
public:
    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the scope that injects the handler's actions.
    void ActionHandlerConstruct(Engine::DI::IObjectResolver& resolver);
    // Nothing here; a kind follows its state from here.
    void Initialize() override {}

    bool IsMuted() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

protected:
    // None once the scope is gone.
    std::shared_ptr<Engine::DI::IObjectResolver> GetResolver() const { return _resolver.lock(); }

private:
    // Weak: the handler must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    bool _mute = false;
};

// Runs no action.
class ActionHandlerNone final : public ActionHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
