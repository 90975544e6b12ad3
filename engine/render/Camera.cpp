#include "engine/render/Camera.h"

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace Engine
{

float Camera::GetAspect(PixelSize screen) const
{
    if (_aspect)
    {
        return *_aspect;
    }
    const Rect pixels = GetPixelRect(screen);
    return pixels.Height > 0.0f ? pixels.Width / pixels.Height : 1.0f;
}

Rect Camera::GetPixelRect(PixelSize screen) const
{
    const PixelSize surface = Surface(screen);
    const auto width = static_cast<float>(surface.Width);
    const auto height = static_cast<float>(surface.Height);
    return {_viewportRect.X * width, _viewportRect.Y * height, _viewportRect.Width * width,
            _viewportRect.Height * height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, PixelSize screen) const
{
    const Vector3 view = ToView(world);
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * GetAspect(screen);
    return {(view.X / halfWidth + 1.0f) * 0.5f, (view.Y / halfHeight + 1.0f) * 0.5f, view.Z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, PixelSize screen) const
{
    const Vector3 viewport = WorldToViewportPoint(world, screen);
    const Rect pixels = GetPixelRect(screen);
    return {pixels.X + viewport.X * pixels.Width, pixels.Y + viewport.Y * pixels.Height, viewport.Z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint, PixelSize screen) const
{
    const Rect pixels = GetPixelRect(screen);
    // A surface of no size maps everything onto the camera's axis.
    const float vx = pixels.Width > 0.0f ? (screenPoint.X - pixels.X) / pixels.Width : 0.5f;
    const float vy = pixels.Height > 0.0f ? (screenPoint.Y - pixels.Y) / pixels.Height : 0.5f;
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * GetAspect(screen);
    return FromView({(vx * 2.0f - 1.0f) * halfWidth, (vy * 2.0f - 1.0f) * halfHeight, screenPoint.Z});
}

void Camera::CopyFrom(const Camera& other)
{
    _orthographicSize = other._orthographicSize;
    _aspect = other._aspect;
    _backgroundColor = other._backgroundColor;
    _cullingMask = other._cullingMask;
    _depth = other._depth;
    _viewportRect = other._viewportRect;
    _targetTexture = other._targetTexture;
}

Camera* Camera::Main()
{
    return Main(Runtime::Current().GetSceneManager());
}

Camera* Camera::Main(const SceneManager& scenes)
{
    for (Camera* camera : scenes.FindObjectsOfType<Camera>())
    {
        if (camera->IsActiveAndEnabled() && camera->GetSceneObject().CompareTag("MainCamera"))
        {
            return camera;
        }
    }
    return nullptr;
}

PixelSize Camera::Surface(PixelSize screen) const
{
    if (_targetTexture)
    {
        return {_targetTexture->GetWidth(), _targetTexture->GetHeight()};
    }
    return screen;
}

Vector3 Camera::ToView(Vector3 world) const
{
    const Transform& transform = GetTransform();
    return transform.GetRotation().Inverse() * (world - transform.GetPosition());
}

Vector3 Camera::FromView(Vector3 view) const
{
    const Transform& transform = GetTransform();
    return transform.GetPosition() + transform.GetRotation() * view;
}

}  // namespace Engine
