#pragma once

#include <stdexcept>
#include <string>

#include "engine/streams/Subject.h"
#include "framework/core/CoreComponent.h"
#include "framework/core/IAutoInject.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Testing
{

// A level object's controller that has its key and nothing else: for the services that find
// controllers. It never completes and has no states; asking for one is a broken test.
class KeyedController : public Core::CoreComponent,
                        public Core::IAutoInject,
                        public Entities::StateController::IStateController
{
public:
    std::string Guid;

    std::string GetGuid() const override { return Guid; }
    const Engine::IObservable<Engine::Unit>& Completed() const override { return _never; }
    const Engine::IObservable<Engine::Unit>& StateChanged() const override { return _never; }
    Entities::StateController::States::IState& GetCurrentState() const override { throw NoStates(); }
    int GetCurrentStateIndex() const override { return 0; }
    Entities::StateController::States::IState& GetNextState() const override { throw NoStates(); }
    void CompleteCurrentState() override { throw NoStates(); }
    bool CanProvideResource(Services::EResourceType) const override { return false; }
    bool IsCompleted() const override { return false; }
    void SetState(int) override { throw NoStates(); }
    void SetState(Entities::StateController::States::IState&) override { throw NoStates(); }
    Entities::StateController::VariableScope& GetVariableScope() override { throw NoStates(); }

private:
    static std::logic_error NoStates() { return std::logic_error("A keyed controller has no states"); }

    Engine::Subject<Engine::Unit> _never;
};

}  // namespace Quorvane::Testing
