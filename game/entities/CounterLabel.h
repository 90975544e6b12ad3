#pragma once

#include <cstdint>

#include "engine/render/WorldTextLabel.h"
#include "engine/scene/SceneObject.h"

namespace Quorvane::Entities
{

// The number label of a counter display on an interactive object.
class CounterLabel
{
public:
    // The label's text becomes `value` in decimal; nothing without a label.
    static void Show(Engine::WorldTextLabel* label, std::int32_t value);
    // On an owner mirrored in x (a negative local x scale) the label's local x scale is negated,
    // so that its digits read the right way round; nothing without a label.
    static void Unmirror(const Engine::SceneObject& owner, Engine::WorldTextLabel* label);
};

}  // namespace Quorvane::Entities
