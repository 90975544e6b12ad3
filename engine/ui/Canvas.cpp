/*
 * Keeps each root canvas fitted to the screen and its contents laid out. The setters, OnEnable and
 * LateUpdate all lead to Refresh, which first places a screen-space root and then rebuilds the
 * layout if forced or if the rectangle is marked dirty. Placement depends on the scale factor,
 * which comes from the scaler beside the root canvas. Questions about scale and screen mapping
 * asked of a nested canvas are answered from its root, found by walking up the parents.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine::UI
{

namespace
{

void RequirePositive(Vector2 value, const char* message)
{
    // Written as a negated test so that NaN, for which every comparison is false, is rejected
    // along with zero and negative sides.
    if (!(value.X > 0.0f && value.Y > 0.0f))
    {
        throw ArgumentOutOfRangeException(message);
    }
}

// Writes only what differs, so that a canvas at rest does not mark its transforms changed every
// frame.
void PlaceTransform(Transform& transform, const Vector3& position, float scale)
{
    const Vector3 localScale{scale, scale, 1.0f};
    if (transform.GetLocalScale() != localScale)
    {
        transform.SetLocalScale(localScale);
    }
    if (transform.GetRotation() != Quaternion::Identity())
    {
        transform.SetRotation(Quaternion::Identity());
    }
    if (transform.GetPosition() != position)
    {
        transform.SetPosition(position);
    }
}

}  // namespace

// ---- CanvasScaler ----

void CanvasScaler::SetScaleFactor(float factor)
{
    // Negated for NaN too; a zero factor would make PlaceOnScreen divide the screen size by zero.
    if (!(factor > 0.0f))
    {
        throw ArgumentOutOfRangeException("The canvas scale factor must be positive");
    }
    _scaleFactor = factor;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    RequirePositive(resolution, "The reference resolution must be positive");
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _match = Mathf::Clamp01(match);
}

// With the default 800 x 600 reference, a 1600 x 600 screen gives logarithms 1 and 0. A match of 0
// yields scale 2, a match of 1 yields 1, and 0.5 yields 2^0.5, about 1.41. Both setters keep the
// reference sides and the constant factor positive, and the screen size must be positive as well
// for the logarithms to be finite.
float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    if (_scaleMode == EScaleMode::ConstantPixelSize)
    {
        return _scaleFactor;
    }
    // A blend in log space, so that a screen twice as wide and half as high as the reference
    // comes out at scale 1 for a match of 0.5.
    const float logWidth = std::log2(screenSize.X / _referenceResolution.X);
    const float logHeight = std::log2(screenSize.Y / _referenceResolution.Y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, _match));
}

// ---- Canvas ----

void Canvas::SetRenderMode(ERenderMode mode)
{
    _renderMode = mode;
    // An inactive or disabled canvas only stores the value; OnEnable applies it later.
    if (IsActiveAndEnabled())
    {
        UpdateCanvas();
    }
}

void Canvas::SetScreenSize(Vector2 pixels)
{
    RequirePositive(pixels, "The screen size must be positive");
    _screenSize = pixels;
    if (IsActiveAndEnabled())
    {
        UpdateCanvas();
    }
}

void Canvas::SetWorldCamera(ICanvasCamera* camera)
{
    _worldCamera = camera;
}

bool Canvas::IsRootCanvas() const
{
    return &GetRootCanvas() == this;
}

const Canvas& Canvas::GetRootCanvas() const
{
    const Canvas* root = this;
    // The walk goes on to the top instead of stopping at the first canvas found, so the last
    // match, the outermost, wins. Disabled canvases are passed over, which makes a canvas below a
    // disabled one its own root.
    for (const SceneObject* object = GetSceneObject().GetParent(); object != nullptr;
         object = object->GetParent())
    {
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled())
        {
            root = canvas;
        }
    }
    return *root;
}

float Canvas::GetScaleFactor() const
{
    const Canvas& root = GetRootCanvas();
    if (root._renderMode == ERenderMode::WorldSpace)
    {
        return 1.0f;
    }
    const CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->IsEnabled() ? scaler->ComputeScaleFactor(root._screenSize) : 1.0f;
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screenPoint) const
{
    const Canvas& root = GetRootCanvas();
    const ICanvasCamera* camera = root.GetWorldCamera();
    // In an overlay, world positions are screen pixels, so the point passes through unchanged with
    // z at 0.
    if (root._renderMode == ERenderMode::ScreenSpaceOverlay || camera == nullptr)
    {
        return Vector3(screenPoint);
    }
    return camera->ScreenToWorldPoint(screenPoint);
}

// Expects to run on a root canvas in a screen-space mode, as it uses this canvas's own screen size
// and camera. With both anchors at one point the size delta is the size itself. A 1920 x 1080
// screen at scale 2 gives a rectangle of 960 x 540 units, which the transform's scale of 2
// stretches back over the whole screen. The centred pivot lets the transform be placed at the
// middle of the screen.
void Canvas::PlaceOnScreen(RectTransform& rect)
{
    const float scale = GetScaleFactor();
    const Vector2 size = _screenSize / scale;
    if (rect.GetAnchorMin() != Vector2::Zero() || rect.GetAnchorMax() != Vector2::Zero())
    {
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::Zero());
    }
    if (rect.GetPivot() != Vector2(0.5f, 0.5f))
    {
        rect.SetPivot({0.5f, 0.5f});
    }
    if (rect.GetSizeDelta() != size)
    {
        rect.SetSizeDelta(size);
    }

    const ICanvasCamera* camera = GetWorldCamera();
    if (_renderMode == ERenderMode::ScreenSpaceOverlay || camera == nullptr)
    {
        PlaceTransform(GetTransform(), Vector3(_screenSize * 0.5f), scale);
        return;
    }
    // World units per screen pixel, read off the camera across the whole screen width so that
    // rounding in the camera's mapping does not grow with the canvas.
    const Vector3 left = camera->ScreenToWorldPoint(Vector2::Zero());
    const Vector3 right = camera->ScreenToWorldPoint({_screenSize.X, 0.0f});
    const float unitsPerPixel = (right - left).Magnitude() / _screenSize.X;
    // The two scales multiply: canvas units to pixels, then pixels to world units. If 1920 pixels
    // span 19.2 world units, one pixel is 0.01; at scale 2 the transform gets 0.02, and a width of
    // 960 units covers 19.2 again.
    PlaceTransform(GetTransform(), camera->ScreenToWorldPoint(_screenSize * 0.5f), scale * unitsPerPixel);
}

void Canvas::UpdateCanvas()
{
    Refresh(true);
}

void Canvas::Refresh(bool force)
{
    RectTransform& rect = GetSceneObject().GetOrAddComponent<RectTransform>();
    // Placement has to come before the dirty check below, so that a new screen size or scale is
    // laid out in this same pass.
    if (IsRootCanvas() && _renderMode != ERenderMode::WorldSpace)
    {
        // Writes only what differs, so a placement that changed marks the layout and one at rest
        // does not.
        PlaceOnScreen(rect);
    }
    if (force || rect.IsLayoutDirty())
    {
        ++_layoutPasses;
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void Canvas::ForceUpdateCanvases(SceneManager& scenes)
{
    for (Canvas* canvas : scenes.FindObjectsOfType<Canvas>())
    {
        // Nested canvases are skipped because the rebuild of their root covers them.
        if (canvas->IsEnabled() && canvas->IsRootCanvas())
        {
            canvas->UpdateCanvas();
        }
    }
}

void Canvas::Awake()
{
    GetSceneObject().GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    UpdateCanvas();
}

void Canvas::LateUpdate()
{
    if (IsRootCanvas())
    {
        Refresh(false);
    }
}

Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint)
{
    const Canvas* canvas = rect.GetSceneObject().GetComponentInParent<Canvas>(true);
    const Vector3 world = canvas != nullptr ? canvas->ScreenToWorldPoint(screenPoint) : Vector3(screenPoint);
    return rect.GetTransform().InverseTransformPoint(world).XY();
}

}  // namespace Engine::UI
