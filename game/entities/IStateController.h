#pragma once

#include <string>

#include "engine/streams/Observable.h"
#include "framework/core/ISceneObject.h"

namespace Quorvane::Services
{
enum class EResourceType;
}

namespace Quorvane::Entities::StateController
{

class VariableScope;

namespace States
{
class IState;
}

// The controller of an interactive object: the ordered states of the object, exactly one of them
// current. The current state's object is the one shown; the controller advances when the current
// state completes and completes itself at its last state.
class IStateController : public virtual Core::ISceneObject
{
public:
    // Emits once the controller has completed.
    virtual const Engine::IObservable<Engine::Unit>& Completed() const = 0;
    // Emits whenever a state was entered.
    virtual const Engine::IObservable<Engine::Unit>& StateChanged() const = 0;
    virtual States::IState& GetCurrentState() const = 0;
    virtual int GetCurrentStateIndex() const = 0;
    // The state after the current one; the current one when it is the last.
    virtual States::IState& GetNextState() const = 0;
    virtual void CompleteCurrentState() = 0;
    // Whether a task on this object can yield `type`.
    virtual bool CanProvideResource(Services::EResourceType type) const = 0;
    virtual bool IsCompleted() const = 0;
    virtual void SetState(int index) = 0;
    // `state` is one of the controller's own states.
    virtual void SetState(States::IState& state) = 0;
    // The variables the object's states share.
    virtual VariableScope& GetVariableScope() = 0;
    // The persistent scene key of the controller's object.
    virtual std::string GetGuid() const = 0;
};

}  // namespace Quorvane::Entities::StateController
