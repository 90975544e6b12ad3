#pragma once

#include "engine/animation/SplineContainer.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine
{
class Transform;
}

namespace Quorvane::Core
{

// A procedural movement that a level author picks per object; ObjectMovement runs it. Movements
// read the game's scaled time since start, so objects with the same settings move in step and a
// time scale of 0 freezes them. A movement is plain data owned by its ObjectMovement and drives
// only the transform it is handed.
class BaseMovement
{
public:
    virtual ~BaseMovement() = default;

    // Records where the object starts; called once, when its component is created.
    virtual void Initialize(Engine::Transform& target);
    // Moves the object for the current frame; called every frame after Initialize.
    virtual void Animate(Engine::Transform& target);

    Engine::Vector3 OriginalPosition;
    Engine::Vector3 OriginalLocalPosition;
};

// Turns about Z to game time x Speed degrees, whatever the authored rotation was.
class RotateZ final : public BaseMovement
{
public:
    void Animate(Engine::Transform& target) override;

    float Speed = 1.0f;
    bool IsLocalMovement = false;
};

// Bobs along the world's up axis by Amplitude x sin(game time x Speed) around the recorded
// position (local or world).
class SineMovement final : public BaseMovement
{
public:
    void Animate(Engine::Transform& target) override;

    float Amplitude = 0.08f;
    float Speed = 1.0f;
    bool IsLocalMovement = false;
};

// Travels one spline of a container at `speed` length units per second and jumps back to the
// start after the end. The container's scale and world position are applied to the spline's
// points, its rotation and its parents' scale are not. A spline of zero length (or a container
// that is gone) keeps the object at the spline's start rather than dividing by zero.
class SplineMovement final : public BaseMovement
{
public:
    SplineMovement() = default;
    SplineMovement(Engine::Ref<Engine::Animation::SplineContainer> spline, int splineIndex,
                   float speed = 1.0f);

    // Also measures the spline; throws ArgumentOutOfRangeException when the container has no
    // spline `splineIndex`.
    void Initialize(Engine::Transform& target) override;
    void Animate(Engine::Transform& target) override;

    // The normalised parameter along the spline, in [0, 1].
    float GetTime() const { return _time; }

private:
    float _time = 0.0f;
    float _speed = 1.0f;
    Engine::Ref<Engine::Animation::SplineContainer> _spline;
    int _splineIndex = 0;
    float _totalLength = 0.0f;
};

}  // namespace Quorvane::Core
