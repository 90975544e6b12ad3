#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Quorvane::Services
{

// A layout aid for content: lines up its object's children at even steps. Nothing runs it while
// the game plays; content tooling (and tests) call Distribute.
class PositionDistributeHelper final : public Engine::Component
{
public:
    // Authored: where child 0 goes, and the step from one child to the next, in local space.
    Engine::Vector3 Offset;
    Engine::Vector3 Step = Engine::Vector3::Right();

    // Sets the local position of child i, active or not, to Offset + i x Step.
    void Distribute();
};

}  // namespace Quorvane::Services
