#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "framework/components/Movements.h"

namespace Quorvane::Core
{

// Runs one authored movement on its own object for the object's whole life: Initialize when the
// component is created (its Awake), Animate every frame's update. Without a movement it does
// nothing. Owns its movement.
class ObjectMovement final : public Engine::Component
{
public:
    ObjectMovement() = default;
    explicit ObjectMovement(std::shared_ptr<BaseMovement> movement) : Movement(std::move(movement)) {}

    void Awake() override;
    void Update() override;

    std::shared_ptr<BaseMovement> Movement;
};

}  // namespace Quorvane::Core
