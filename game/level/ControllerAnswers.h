#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"

namespace Quorvane::Entities
{
class ObjectService;
}

namespace Quorvane::Services
{

// One yes-or-no answer per state controller of the level, as the availability services keep them.
// The controllers are the level's whole list, inactive ones included, taken once; an answer is
// kept by the controller's instance id, so a controller made later never reads an answer that was
// another's. A controller without an answer reads as available. Main thread only.
class ControllerAnswers
{
public:
    using IStateController = Entities::StateController::IStateController;
    using Answer = std::function<bool(IStateController&)>;

    // Takes every state controller of the level, in the object service's order.
    void TakeControllers(const Entities::ObjectService& objectService);
    // The controllers taken, in order; a destroyed one reads none.
    const std::vector<Engine::Ref<IStateController>>& GetControllers() const { return _controllers; }

    // Replaces every answer: each live controller whose object is itself active gets `answer`'s,
    // in controller order; the others get none. When `answer` throws, the answers stay as they
    // were.
    void Recompute(const Answer& answer);
    void Set(const IStateController& controller, bool available);
    // The answer kept for `controller`; true when none is kept.
    bool IsAvailable(const IStateController& controller) const;

    // Whether `met` holds for every requirement of kind TRequirement of the controller's current
    // state; true when the state has none.
    template <class TRequirement, class Predicate>
    static bool EveryRequirement(const IStateController& controller, Predicate met)
    {
        for (const auto& requirement : controller.GetCurrentState().GetRequirements())
        {
            const auto* ofKind = dynamic_cast<const TRequirement*>(requirement.get());
            if (ofKind != nullptr && !met(*ofKind))
            {
                return false;
            }
        }
        return true;
    }

private:
    // The instance id of `controller`: read from the list taken when it is a live controller of
    // it, else asked of the controller itself (a cast across its bases, which costs more than the
    // answer does).
    std::int64_t KeyOf(const IStateController& controller) const;
    static std::int64_t InstanceIdOf(const IStateController& controller);

    std::vector<Engine::Ref<IStateController>> _controllers;
    // Each taken controller's instance id, and its place in the list by its address when it was
    // taken; a place counts only while the entry there still reads that controller.
    std::vector<std::int64_t> _keys;
    std::unordered_map<const IStateController*, std::size_t> _places;
    std::unordered_map<std::int64_t, bool> _answers;
};

}  // namespace Quorvane::Services
