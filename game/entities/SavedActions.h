#pragma once

#include <cstdint>
#include <string>

#include "engine/di/IObjectResolver.h"

namespace Quorvane::Services
{

// An effect on the level's objects promised now and carried out later (when a runner arrives, for
// instance), kept in the interrupted level's saved state until then.
class ISavedAction
{
public:
    virtual ~ISavedAction() = default;

    // Carries the effect out, finding what it needs in the level scope's `resolver`.
    virtual void Execute(Engine::DI::IObjectResolver& resolver) = 0;
};

// The saved form every action shares: the records below derive from it, so that a saved list holds
// each under its own type name.
class BaseSavedAction : public ISavedAction
{
public:
    // Nothing here.
    void Execute(Engine::DI::IObjectResolver&) override {}
};

// Sets the controller with a persistent key to one of its states.
class SetStateControllerStateSavedAction final : public BaseSavedAction
{
public:
    std::string Guid;
    std::int32_t StateIndex = 0;

    // The controller's SetState with StateIndex. Throws InvalidOperationException naming the key
    // when no controller of the level has it.
    void Execute(Engine::DI::IObjectResolver& resolver) override;
};

// Completes the current state of the controller with a persistent key.
class CompleteStateControllerStateSavedAction final : public BaseSavedAction
{
public:
    std::string Guid;

    // Logs "Completing state controller state" at the information level, then the controller's
    // CompleteCurrentState. Throws InvalidOperationException naming the key when no controller of
    // the level has it.
    void Execute(Engine::DI::IObjectResolver& resolver) override;
};

}  // namespace Quorvane::Services
