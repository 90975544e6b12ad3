#pragma once

#include <cstdint>
#include <memory>

#include "engine/di/IObjectResolver.h"
#include "engine/scene/Ref.h"
#include "game/entities/CounterCondition.h"
#include "game/entities/CounterValueProvider.h"
#include "game/entities/ForwardStateController.h"
#include "game/entities/GotoState.h"

namespace Quorvane::Entities
{

// Counts what remains of the counter of the object's GoTo state (the first one on the object or
// below it, inactive ones included, whose condition is a CounterCondition): the visits still to
// come before the GoTo state turns, CounterValue + 1 - c after c counted visits, or in Resources
// mode those visits times what the object's states gave ahead of the current one when the count
// started.
class StateControllerCounterDisplay::SimpleAndGotoStateWithCounterProvider final : public CounterValueProvider
{
public:
    // Stored as a 32-bit integer.
    enum class EMode : std::int32_t
    {
        Resources = 0,
        Interacts = 1,
    };

    // Authored.
    EMode Mode = EMode::Resources;

    // Keeps the scope whose level store a Scene counter lives in.
    void Inject(Engine::DI::IObjectResolver& resolver) override { _resolver = resolver.weak_from_this(); }
    // Sums the rewards ahead, finds the GoTo state and its counter and follows the state changes of
    // the object's controller. Without a controller, a GoTo state or a counter condition the
    // assertion is reported, the start stops there and the value stays 0.
    void Initialize(Engine::SceneObject& object) override;
    // Kept within the 32-bit range. Throws ArgumentOutOfRangeException for a Mode outside its
    // values, and as CounterCondition::GetCount does.
    std::int32_t GetValue() const override;

private:
    Engine::Ref<StateController::ForwardStateController> _stateController;
    Engine::Ref<StateController::States::GotoState> _gotoState;
    std::shared_ptr<StateController::States::CounterCondition> _counterCondition;
    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    std::int64_t _maxCounter = 0;
    std::int32_t _resourceCount = 0;
};

}  // namespace Quorvane::Entities
