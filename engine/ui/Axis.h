#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"

// Reading and writing one axis of a 2D value, for layout code that runs the same way along x and y.
namespace Engine::UI::Axis
{

using EAxis = RectTransform::EAxis;

constexpr float Get(Vector2 vector, EAxis axis)
{
    return axis == EAxis::Horizontal ? vector.X : vector.Y;
}

constexpr float& Ref(Vector2& vector, EAxis axis)
{
    return axis == EAxis::Horizontal ? vector.X : vector.Y;
}

constexpr EAxis Other(EAxis axis)
{
    return axis == EAxis::Horizontal ? EAxis::Vertical : EAxis::Horizontal;
}

}  // namespace Engine::UI::Axis
