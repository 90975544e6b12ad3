#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/EntryPoints.h"
#include "engine/streams/Subject.h"
#include "game/entities/StateBase.h"

namespace Quorvane::Entities::StateController::States
{

// The plain state, and the base of every other kind of state: a task on it needs workers of its
// kind for its work time, the resources it requires and, by PathRequire, a kind of path. It saves
// nothing of its own. The level scope's injector initialises it once, which may be after its
// controller entered it: a kind's Enter must not rely on its Initialize having run.
class State : public StateBase, public Engine::DI::IInitializable
{
public:
    // Made anew on each call: the workers, the work time, the required resources, then the path
    // that PathRequire asks for (none for Any). Throws ArgumentOutOfRangeException for a
    // PathRequire outside its values.
    std::vector<std::shared_ptr<IStateRequirement>> GetRequirements() const override;

    // Nothing here.
    void Initialize() override {}

    // The state's saved text changed; the controller saves its own text again.
    const Engine::IObservable<Engine::Unit>& OnChanged() const override { return _onChanged; }
    // The persistent scene key of the state's object.
    std::string Key() const override;
    // Empty here.
    std::string Serialize() override { return {}; }
    // The text is not read here.
    void Deserialize(const std::string&) override {}

    // Raises OnChanged.
    void InvokeOnChanged() { _onChanged.OnNext(Engine::Unit{}); }

private:
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Entities::StateController::States
