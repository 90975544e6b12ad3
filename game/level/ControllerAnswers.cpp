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
    for (IStateController* controller : objectService.GetAllStateControllers())
    {
        _controllers.emplace_back(controller);
    }
}

void ControllerAnswers::Recompute(const Answer& answer)
{
    // Built aside: an answer that throws (a state authored with a value out of range) leaves the
    // last whole set of answers in place.
    std::unordered_map<std::int64_t, bool> answers;
    for (const Engine::Ref<IStateController>& entry : _controllers)
    {
        IStateController* controller = entry.Get();
        if (controller != nullptr && controller->GetSceneObject().IsActiveSelf())
        {
            answers[KeyOf(*controller)] = answer(*controller);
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

std::int64_t ControllerAnswers::KeyOf(const IStateController& controller)
{
    // Every controller is a component, and no later object takes over its instance id.
    return dynamic_cast<const Engine::Object&>(controller).GetInstanceId();
}

}  // namespace Quorvane::Services
