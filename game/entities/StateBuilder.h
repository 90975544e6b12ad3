#pragma once

#include <cstdint>

namespace Engine
{
class Component;
}

namespace Quorvane::Entities::StateController::States
{

// What the game asks of a state's kind at run time (the tutorial's conditions on an object's
// state).
class StateBuilder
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

    // The kind of `state`. Throws NotImplementedException for none and for a component of no kind.
    static EStateType GetStateType(const Engine::Component* state);
};

}  // namespace Quorvane::Entities::StateController::States
