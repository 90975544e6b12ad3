#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI
{

// A scroll view: its content rectangle moves inside its viewport rectangle when dragged along the
// axes it scrolls on, and keeps moving after the release with a velocity that decays (inertia).
// The content is usually a child of the viewport; positions are exchanged through the content's
// anchored position, so content and viewport must not be scaled against each other.
//
// The normalized position is 0 when the content's left (bottom) edge is at the viewport's, 1 when
// its right (top) edge is; along an axis where the content is not larger than the viewport it
// reads 0 and setting it does nothing. Motion runs in unscaled time, in LateUpdate.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    enum class EMovementType
    {
        // The content may move anywhere.
        Unrestricted,
        // The content never leaves the viewport uncovered where it is larger than it, and stays
        // inside it where it is smaller.
        Clamped,
    };

    RectTransform* GetContent() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport; none means the scroll view's own rectangle.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    bool GetHorizontal() const { return _horizontal; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    bool GetVertical() const { return _vertical; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }
    EMovementType GetMovementType() const { return _movementType; }
    void SetMovementType(EMovementType type) { _movementType = type; }
    bool GetInertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The fraction of its velocity the content keeps after one second, in [0, 1].
    float GetDecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate);

    // Content units per second.
    Vector2 GetVelocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    // Stops the motion after a release at once.
    void StopMovement() { _velocity = Vector2::Zero(); }
    bool IsDragging() const { return _dragging; }

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().X; }
    void SetHorizontalNormalizedPosition(float position);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().Y; }
    void SetVerticalNormalizedPosition(float position);

    // The content's rectangle in the viewport's local space.
    Rect GetContentBounds() const;
    // Moves the content by `delta` (viewport units) along the axes it scrolls on, clamped as the
    // movement type says; returns the move made. Nothing happens without content.
    Vector2 MoveContent(Vector2 delta);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    Vector2 ClampDelta(Vector2 delta) const;
    void MoveAlong(RectTransform::EAxis axis, float delta);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    EMovementType _movementType = EMovementType::Unrestricted;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousContentPosition;
};

}  // namespace Engine::UI
