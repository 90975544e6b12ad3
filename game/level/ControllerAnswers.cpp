#include "game/level/ControllerAnswers.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/ObjectService.h"

namespace Quorvane::Services
{

void ControllerAnswers::TakeControllers(const Entities::ObjectService& objectService)
{
    _controllers.clear();
    _keys.clear();
    _places.clear();
    for (IStateController* controller : objectService.GetAllStateControllers())
    {
        _places.emplace(controller, _controllers.size());
        _controllers.emplace_back(controller);
        _keys.push_back(InstanceIdOf(*controller));
    }
}

void ControllerAnswers::Recompute(const Answer& answer)
{
    // Built aside: an answer that throws (a state authored with a value out of range) leaves the
    // last whole set of answers in place.
    std::unordered_map<std::int64_t, bool> answers;
    answers.reserve(_controllers.size());
    for (std::size_t i = 0; i < _controllers.size(); ++i)
    {
        IStateController* controller = _controllers[i].Get();
        if (controller != nullptr && controller->GetSceneObject().IsActiveSelf())
        {
            answers[_keys[i]] = answer(*controller);
        }
    }
    _answers = std::move(answers);
}

void ControllerAnswers::Set(const IStateController& controller, bool available)
{
    _answers[KeyOf(controller)] = available;
}

bool ControllerAnswers::IsAvailable(const IStateController& controller) const
{
    const auto entry = _answers.find(KeyOf(controller));
    return entry == _answers.end() || entry->second;
}

std::int64_t ControllerAnswers::KeyOf(const IStateController& controller) const
{
    // A live entry at the controller's address is that controller: an address is taken again
    // only after its first holder is released, and an entry reads none from its destruction on.
    const auto place = _places.find(&controller);
    if (place != _places.end() && _controllers[place->second].Get() == &controller)
    {
        return _keys[place->second];
    }
    return InstanceIdOf(controller);
}

std::int64_t ControllerAnswers::InstanceIdOf(const IStateController& controller)
{
    // Every controller is a component, and no later object takes over its instance id.
    return dynamic_cast<const Engine::Object&>(controller).GetInstanceId();
}

}  // namespace Quorvane::Services
