#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/effects/PositionProviders.h"

namespace Quorvane::UI::CoreGame
{

// Places an overlay over a level object: the anchor's world position plus a world-space offset,
// read anew at every call, as the camera shows it on the application's screen (pixels from the
// bottom-left corner, depth in z), so the overlay follows a moving object. Once the anchor object
// or the camera is destroyed it keeps answering the last point it gave (zero if it never gave
// one) and never reads the destroyed transform. The rotation is always the identity. Main thread
// only.
class ScreenPositionWithSceneObjectAnchorPositionProvider final : public Core::VFX::IPositionProvider
{
public:
    ScreenPositionWithSceneObjectAnchorPositionProvider(
        Engine::Camera& camera, std::shared_ptr<const Engine::Application> application,
        Engine::Transform& anchor, const Engine::Vector3& offset);

    Engine::Vector3 GetScreenPosition() override;
    Engine::Quaternion GetRotation() override { return Engine::Quaternion::Identity(); }

private:
    Engine::Ref<Engine::Camera> _camera;
    std::shared_ptr<const Engine::Application> _application;
    Engine::Ref<Engine::SceneObject> _anchor;
    Engine::Vector3 _offset;
    Engine::Vector3 _lastPosition{};
};

}  // namespace Quorvane::UI::CoreGame
