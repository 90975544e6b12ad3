#pragma once

#include "engine/math/Vector2.h"

namespace Engine::UI
{

// Where content sits in a rectangle: text in a label, children in a layout group.
enum class ETextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor as fractions of the free space, measured from the left (x) and from the top (y):
// UpperLeft is (0, 0), MiddleCenter (0.5, 0.5), LowerRight (1, 1).
constexpr Vector2 AlignmentFraction(ETextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace Engine::UI
