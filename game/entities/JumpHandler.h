#pragma once

#include "engine/di/EntryPoints.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"

namespace Quorvane::Entities::StateController::Handlers
{

// The bounce handler of a state, on the state's own object: the kind the state's JumpHandlerType
// names gives the object a short bounce when a task is queued for it, when work on it starts, at
// every work hit, when it is asked for attention and, when chosen, when the state is entered; and
// settles it when the state is left. It is not muted during a restore. Initialised by the level
// scope's scene injector; a handler initialised after its state was entered does not bounce for
// that entry.
class JumpHandler : public Core::CoreComponent, public Core::IAutoInject, public Engine::DI::IInitializable
{
public:
    // Authored: the moments that bounce.
    bool JumpWhenRequireAttention = true;
    bool JumpWhenTaskStarted = true;
    bool JumpWhenInteractStarted = true;
    bool JumpWhenInteractProcessed = true;
    bool JumpWhenStateEntered = false;

    // Follows the state on the same object until the handler is disposed: its exit finishes the
    // bounce, each chosen moment bounces. Without a state there it does nothing.
    void Initialize() override;

protected:
    // The state was left.
    virtual void OnFinish() {}
    virtual void Jump() {}
};

// Never bounces.
class JumpHandlerNone final : public JumpHandler
{
};

}  // namespace Quorvane::Entities::StateController::Handlers
