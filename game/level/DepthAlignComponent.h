#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Quorvane::Services
{

// The depth bands of objects sorted by height; each band is 5 units nearer the camera than the
// one before.
enum class DepthAlignLayer : std::int32_t
{
    Layer1 = 0,
    Layer2 = 1,
    Layer3 = 2,
    Layer4 = 3,
    Layer5 = 4,
};

// Keeps a sprite of the level sorted by its height on screen: the object's world z is its world
// y + 20 - 5 x the layer's value, so lower objects and higher layers come nearer the camera. It
// aligns the object when it awakes and again in the update of every frame in which the object has
// moved or the layer has changed since the last alignment.
class DepthAlignComponent final : public Engine::Component
{
public:
    // Authored: the object's band.
    DepthAlignLayer Layer = DepthAlignLayer::Layer3;

    void Awake() override;
    void Update() override;

private:
    void Align();

    DepthAlignLayer _lastLayer = DepthAlignLayer::Layer3;
    Engine::Vector3 _latestPosition;
};

}  // namespace Quorvane::Services
