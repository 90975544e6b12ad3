#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/IObjectResolver.h"
#include "game/entities/State.h"
#include "game/entities/TimeoutBarProvider.h"
#include "game/entities/WaitUntilConditionBase.h"

namespace Quorvane::Entities::StateController::States
{

// A state that waits until its condition is met, then ends by AfterCondition. The condition is
// started at every entry and stopped at every exit; one that fails to start is logged and the
// state waits until its controller is moved on by other means. Its saved text is
// {"Condition":the condition's own text}. Injected by the level scope; main thread only.
class WaitUntilState final : public State
{
public:
    using ENextStateType = TimeoutBarProvider::ENextStateType;

    // Authored, required.
    std::shared_ptr<Conditions::WaitUntilConditionBase> Condition;
    ENextStateType AfterCondition = ENextStateType::NextState;
    std::int32_t AfterConditionState = 0;
    // Authored: where a finished work leads.
    ENextStateType AfterInteract = ENextStateType::NextState;
    std::int32_t AfterInteractState = 0;

    void Inject(Engine::DI::IObjectResolver& resolver) override;
    // Keeps the scope (weakly) that injects the condition.
    void WaitUntilStateConstruct(Engine::DI::IObjectResolver& resolver);

    // Raises StateInteractFinished, then ends the state by AfterInteract.
    void InteractFinished() override;
    // Starts the condition; a condition met at once ends the state within this call.
    void Enter() override;
    // Stops the condition.
    void Exit() override;

    std::string Serialize() override;
    // Passes the saved condition text to the condition; an unreadable text is logged with the
    // state's path and changes nothing.
    void Deserialize(const std::string& data) override;

private:
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
};

}  // namespace Quorvane::Entities::StateController::States
