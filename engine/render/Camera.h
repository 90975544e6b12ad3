#pragma once

#include <memory>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Engine
{

class SceneManager;

// The size in pixels of the surface a camera draws into.
struct PixelSize
{
    int Width = 0;
    int Height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// An orthographic camera at its object's transform, looking along the transform's forward axis
// (+z unrotated). It sees a box of twice its orthographic size in height and that times its aspect
// in width, centred on its position; screen and viewport coordinates start at the bottom-left.
//
// The engine keeps no screen of its own: conversions take the pixel size of the surface, which is
// the screen the caller passes, or the camera's target texture when it has one (the texture's size
// then wins). The camera's part of that surface is its viewport rectangle (normalised, the whole
// surface by default), and its aspect is that part's width over height unless set explicitly.
// Depth, the z of a screen or viewport point, is the distance along the view axis in world units.
class Camera final : public Component
{
public:
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // The aspect set explicitly, or else the viewport's on `screen`.
    float GetAspect(PixelSize screen) const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect.reset(); }

    Color GetBackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    // A bit per object layer: the camera draws the objects whose layer bit is set (all by default).
    int GetCullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    // Cameras draw in increasing depth order, a later one over an earlier one.
    float GetDepth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    Rect GetViewportRect() const { return _viewportRect; }
    void SetViewportRect(Rect rect) { _viewportRect = rect; }
    // The viewport in pixels of the surface.
    Rect GetPixelRect(PixelSize screen) const;

    // Null to draw to the screen.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }

    // World point to pixels from the surface's bottom-left (x, y) and depth (z).
    Vector3 WorldToScreenPoint(Vector3 world, PixelSize screen) const;
    // Pixels (x, y) and depth (z) back to the world point.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint, PixelSize screen) const;
    // World point to the viewport: (0, 0) bottom-left to (1, 1) top-right, depth in z.
    Vector3 WorldToViewportPoint(Vector3 world, PixelSize screen) const;

    // Takes every camera setting of `other` (size, aspect, colour, mask, depth, viewport and target
    // texture). The transform is left alone.
    void CopyFrom(const Camera& other);

    // The first enabled camera on an object that is active in the hierarchy and tagged
    // "MainCamera", across the loaded scenes and the kept objects in the scene manager's search
    // order; null when there is none. The form without arguments uses the current runtime.
    static Camera* Main();
    static Camera* Main(const SceneManager& scenes);

private:
    PixelSize Surface(PixelSize screen) const;
    // The view-space point (camera at the origin, looking along +z) of a world point, and back.
    Vector3 ToView(Vector3 world) const;
    Vector3 FromView(Vector3 view) const;

    float _orthographicSize = 5.0f;
    std::optional<float> _aspect;
    Color _backgroundColor = Color::Black();
    int _cullingMask = ~0;
    float _depth = 0.0f;
    Rect _viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<RenderTexture> _targetTexture;
};

}  // namespace Engine
