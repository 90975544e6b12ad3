#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/entities/ActionHandlerStandard.h"
#include "game/entities/StateActionBase.h"
#include "tests/game/entities/StateControllerBed.h"

namespace Quorvane::Testing
{

// A state action that writes into a journal: "inject <name>" when injected and "<name> <state>"
// when run; with Fails set its run throws ArgumentException "<name> failed" instead.
class JournalAction final : public Entities::StateController::Actions::StateActionBase
{
public:
    JournalAction(std::vector<std::string>& journal, std::string name, bool fails = false)
        : _journal(journal)
        , _name(std::move(name))
        , _fails(fails)
    {
    }

    void Inject(Engine::DI::IObjectResolver&) override { _journal.push_back("inject " + _name); }
    void Execute(Entities::StateController::States::IState& state) override
    {
        if (_fails)
        {
            throw Engine::ArgumentException(_name + " failed");
        }
        _journal.push_back(_name + " " + state.GetSceneObject().GetName());
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
    bool _fails;
};

// A standard action handler on the object of `state`, for the scene injector to set up.
inline Entities::StateController::Handlers::ActionHandlerStandard& AddActionHandler(
    Entities::StateController::States::State& state)
{
    return state.GetSceneObject().AddComponent<Entities::StateController::Handlers::ActionHandlerStandard>();
}

}  // namespace Quorvane::Testing
