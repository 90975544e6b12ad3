#pragma once

#include <memory>
#include <string>

#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/ConditionBase.h"
#include "game/entities/IStateWithVariableScope.h"
#include "game/entities/State.h"
#include "game/entities/VariableScope.h"

namespace Quorvane::Entities::StateController::States
{

// A branching point in its object's list of states: the moment it is entered it checks its
// condition and sets its controller to the state on TrueState or on FalseState, within that same
// call, so it is never current for a frame. It keeps a variable store of its own, where conditions
// may count its visits; that store is its saved text.
//
// Where no branch can be taken the GoTo state stays current and logs at Error with its scene path:
// a condition that raises an error (no branch is guessed), a chosen object without a state, and a
// branch entered while more than MaxNestedEntries GoTo entries of the same controller are already
// nested (a GoTo state that chooses itself, or two that choose each other). Injected by the level
// scope; main thread only.
class GotoState final : public State, public IStateWithVariableScope
{
public:
    static constexpr int MaxNestedEntries = 32;

    // Authored: the question, and the objects of the states it leads to.
    std::shared_ptr<ConditionBase> Condition;
    Engine::Ref<Engine::SceneObject> FalseState;
    Engine::Ref<Engine::SceneObject> TrueState;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the scope the condition is injected from and checked against.
    void GotoStateConstruct(Engine::DI::IObjectResolver& resolver);

    // From now on every change of the state's own variables raises OnChanged.
    void Initialize() override;

    // Raises StateEnter, injects the condition, checks it and moves the controller on to the
    // chosen state (see SetState of the controller).
    void Enter() override;
    // Raises StateExit, then disposes the condition.
    void Exit() override;

    VariableScope& GetScope() override { return _scope; }
    const std::shared_ptr<ConditionBase>& GetCondition() const { return Condition; }

    // The own variables' text (VariableScope::ToText).
    std::string Serialize() override { return _scope.ToText(); }
    // Replaces the own variables by those of the text. An empty text changes nothing; an unreadable
    // one is logged with the state's scene path and keeps the variables.
    void Deserialize(const std::string& data) override;

private:
    // Injects and checks the condition; the state on the object it chose. Throws for a missing
    // condition or scope, and for a chosen object without a state.
    IState& Choose();
    // For log lines.
    std::string GetScenePath() const;

    // Weak: the state must not keep its level's scope.
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    VariableScope _scope;
};

}  // namespace Quorvane::Entities::StateController::States
