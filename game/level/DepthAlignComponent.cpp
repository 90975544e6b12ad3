#include "game/level/DepthAlignComponent.h"

#include "engine/scene/Transform.h"

namespace Quorvane::Services
{
namespace
{

// Positions closer than this (squared) count as the same, so a still object costs one comparison.
constexpr float SamePositionSqr = 1e-10f;

}  // namespace

void DepthAlignComponent::Awake()
{
    Align();
}

void DepthAlignComponent::Update()
{
    const Engine::Vector3 position = GetTransform().GetPosition();
    if ((position - _latestPosition).SqrMagnitude() < SamePositionSqr && Layer == _lastLayer)
    {
        return;
    }
    Align();
    _latestPosition = GetTransform().GetPosition();
    _lastLayer = Layer;
}

void DepthAlignComponent::Align()
{
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.GetPosition();
    position.Z = position.Y + 20.0f - 5.0f * static_cast<float>(Layer);
    transform.SetPosition(position);
}

}  // namespace Quorvane::Services
