#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "framework/effects/PositionProviders.h"

namespace Quorvane::UI::CoreGame
{

// Places an overlay over a fixed world point: the point as the camera shows it on the
// application's screen, x and y in pixels from the bottom-left corner, z the depth in world units.
// The point moves on screen only when the camera (or the screen) changes. Once the camera is
// destroyed it keeps answering the last point it gave (zero if it never gave one). The rotation
// is always the identity. Main thread only.
class ScreenPositionWithWorldAnchorPositionProvider final : public Core::VFX::IPositionProvider
{
public:
    ScreenPositionWithWorldAnchorPositionProvider(Engine::Camera& camera,
                                                  std::shared_ptr<const Engine::Application> application,
                                                  const Engine::Vector3& worldPosition);

    Engine::Vector3 GetScreenPosition() override;
    Engine::Quaternion GetRotation() override { return Engine::Quaternion::Identity(); }

    void SetWorldPositionSource(const Engine::Vector3& position) { _worldPosition = position; }
    const Engine::Vector3& GetWorldPositionSource() const { return _worldPosition; }

    // `world` as `camera` shows it on the application's screen.
    static Engine::Vector3 Project(const Engine::Camera& camera, const Engine::Application& application,
                                   const Engine::Vector3& world);

private:
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<const Engine::Application> _application;
    Engine::Vector3 _worldPosition;
    Engine::Vector3 _lastPosition{};
};

}  // namespace Quorvane::UI::CoreGame
