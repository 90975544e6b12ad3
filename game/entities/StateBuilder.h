#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Entities::StateController::States
{

class IState;

// The kind of the state on its object, for content tooling and for code that assembles objects;
// its static kind lookup is what the game asks at run time (the tutorial's conditions on an
// object's state). Main thread only.
class StateBuilder final : public Engine::Component
{
public:
    // The kinds of states. Stored as 32-bit integers.
    enum class EStateType : std::int32_t
    {
        Simple = 0,
        Animation = 1,
        Timeout = 2,
        DropTap = 3,
        Tap = 4,
        SpawnRunner = 5,
        WaitUntil = 6,
        RequireWorkerWithResources = 7,
        GoTo = 8,
        Move = 9,
    };

    // The state component the builder last added or found.
    Engine::Ref<IState> StateComponent;

    // The kind of `state`. Throws NotImplementedException for none and for a component of no kind.
    static EStateType GetStateType(const Engine::Component* state);

    // The kind of the state on the object; a plain State is added first when it has none.
    EStateType StateType();
    // Adds a state component of kind `value` to the object and remembers it. A state component the
    // object carries already stays where it is: the new one is added beside it, and removing the
    // old one is the author's business. Throws ArgumentOutOfRangeException naming "value" for a
    // value outside the enumeration, adding nothing.
    void SetStateType(EStateType value);

    // Remembers the state component on the object (none when it has none).
    void InspectorInit();
};

}  // namespace Quorvane::Entities::StateController::States
