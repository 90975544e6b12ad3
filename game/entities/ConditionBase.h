#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/IObjectResolver.h"
#include "game/entities/IState.h"

namespace Quorvane::Entities::StateController::States
{

// The question a GoTo state asks each time it is entered, authored inside the state: a small
// designer-built object that the state injects on every entry and disposes when it is left. Main
// thread only.
class ConditionBase : public Engine::DI::IInjectable, public Engine::IDisposable
{
public:
    // Nothing to inject here.
    void Inject(Engine::DI::IObjectResolver& /*resolver*/) override {}
    // Nothing here.
    void Dispose() override {}

    // Whether `state`, the GoTo state that holds the condition, goes to its true state; services
    // are looked up in `resolver`, the level's scope.
    virtual bool Check(IState& state, Engine::DI::IObjectResolver& resolver) = 0;
};

}  // namespace Quorvane::Entities::StateController::States
