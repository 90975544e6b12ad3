#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"

namespace Engine
{
class SceneManager;
}

namespace Engine::UI
{

enum class ERenderMode
{
    // Drawn over everything in screen pixels: a transform's world position is a screen pixel.
    ScreenSpaceOverlay,
    // Sized to the screen like an overlay but placed in the world through a camera.
    ScreenSpaceCamera,
    // An authored rectangle in the world; nothing about it is driven.
    WorldSpace,
};

// What a canvas drawn through a camera needs from that camera: where a screen pixel lies in the
// world, on the plane the canvas is drawn on. The renderer's camera implements it; the canvas
// holds it weakly, so it must be a component (or a scene object).
class ICanvasCamera
{
public:
    virtual ~ICanvasCamera() = default;
    virtual Vector3 ScreenToWorldPoint(Vector2 screenPoint) const = 0;
};

// How a screen-space canvas scales its contents with the screen. Read by the Canvas on the same
// object whenever it updates; on any other object it does nothing.
class CanvasScaler final : public Component
{
public:
    enum class EScaleMode
    {
        // Canvas units are screen pixels times the scale factor.
        ConstantPixelSize,
        // The canvas keeps the reference resolution, matched to the screen's width, height or a
        // blend of the two.
        ScaleWithScreenSize,
    };

    EScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(EScaleMode mode) { _scaleMode = mode; }
    // Used by ConstantPixelSize; must be positive.
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    // Used by ScaleWithScreenSize; both sides must be positive.
    Vector2 GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height, values between blend them logarithmically; clamped to
    // [0, 1].
    float GetMatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // Canvas units per screen pixel for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    EScaleMode _scaleMode = EScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    float _match = 0.0f;
};

// The root of a tree of canvas user interface. A root canvas (one without a Canvas above it)
// in a screen-space mode drives its own RectTransform and Transform: it covers the screen (its
// size is the screen size divided by the scale factor, its scale the scale factor) and, as an
// overlay, sits so that world positions below it are screen pixels, (0, 0) at the bottom-left.
// A canvas below another canvas is part of its root: the root's mode, camera and sorting order
// apply to everything under it.
//
// Nothing is drawn; the canvas keeps what the ray cast and the game read back. Every frame, in
// its LateUpdate, a root canvas brings its placement up to date and, when something under it
// changed since its last pass (see RectTransform::IsLayoutDirty), lays out everything under it
// again (see LayoutRebuilder): a change is laid out in the frame it is made in if it comes before
// the canvas's LateUpdate, else in the next one. A canvas where nothing changed does no layout
// work. What a layout pass writes does not call for another. UpdateCanvas and ForceUpdateCanvases
// lay out at once, changed or not.
class Canvas final : public Component
{
public:
    ERenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(ERenderMode mode);
    // Higher orders draw on top and are ray cast first.
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // The screen a root canvas covers, in pixels; 1920 x 1080 until the front end (or a test)
    // says otherwise. Both sides must be positive.
    Vector2 GetScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 pixels);
    // The camera a ScreenSpaceCamera canvas is drawn through and a WorldSpace canvas is ray cast
    // through; none makes a camera canvas behave as an overlay and maps screen pixels straight to
    // world x and y for a world canvas.
    ICanvasCamera* GetWorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(ICanvasCamera* camera);

    bool IsRootCanvas() const;
    // This canvas or the outermost active canvas above it.
    const Canvas& GetRootCanvas() const;
    // The root's scale factor: its CanvasScaler's in the screen-space modes, 1 otherwise.
    float GetScaleFactor() const;
    // The world point drawn at `screenPoint` on this canvas.
    Vector3 ScreenToWorldPoint(Vector2 screenPoint) const;

    // Brings the root's placement and the layout under this canvas up to date now.
    void UpdateCanvas();
    // The layout passes this canvas ran so far (tests and diagnostics).
    std::int64_t GetLayoutPassCount() const { return _layoutPasses; }
    // UpdateCanvas on every active, enabled root canvas of the manager's scenes.
    static void ForceUpdateCanvases(SceneManager& scenes);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Places a root canvas and lays out what is under it, only if it changed unless `force`.
    void Refresh(bool force);
    void PlaceOnScreen(RectTransform& rect);

    ERenderMode _renderMode = ERenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    Vector2 _screenSize{1920.0f, 1080.0f};
    Ref<ICanvasCamera> _worldCamera;
    std::int64_t _layoutPasses = 0;
};

// The point of `rect`'s local space (x and y) drawn at `screenPoint`, through the canvas `rect`
// belongs to; without a canvas screen pixels are taken as world x and y.
Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint);

}  // namespace Engine::UI
