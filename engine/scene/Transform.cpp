/*
 * Converts between an object's local placement and world space by recursing up the owner's parents
 * on every call, so the cost grows with depth. World setters bring their argument into the
 * parent's space and pass it to the local setters, which end in MarkChanged. TransformPoint and
 * InverseTransformPoint undo each other step by step, so a change to one needs the matching change
 * in the other.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine
{

namespace
{

float DivideOrZero(float value, float divisor)
{
    // Keeps infinities and NaN out of the local position that SetPosition stores when a parent
    // axis is scaled to 0.
    return divisor != 0.0f ? value / divisor : 0.0f;
}

}  // namespace

const Transform* Transform::ParentTransform() const
{
    const SceneObject* parent = _owner.GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform* Transform::GetParent() const
{
    SceneObject* parent = _owner.GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    _owner.SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

void Transform::SetLocalPosition(const Vector3& position)
{
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    // Rotate, SetRotation and the Euler setters all pass through here, so rounding error cannot
    // build up in the length over repeated turns.
    _localRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale)
{
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::GetPosition() const
{
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position)
{
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const
{
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->GetRotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    const Transform* parent = ParentTransform();
    // World is parent * local, so local is inverse(parent) * world, in that order: quaternion
    // products do not commute. With the parent at 90 degrees about z and 120 wanted, the local
    // turn is 30.
    SetLocalRotation(parent != nullptr ? parent->GetRotation().Inverse() * rotation : rotation);
}

Vector3 Transform::GetLossyScale() const
{
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Vector3::Scale(parent->GetLossyScale(), _localScale) : _localScale;
}

void Transform::Rotate(const Vector3& eulerDegrees)
{
    SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees));
}

Vector3 Transform::TransformPoint(const Vector3& point) const
{
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, point);
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    const Transform* parent = ParentTransform();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(point) : point;
    // The outer ancestors are already undone; this level now goes in reverse: position, rotation,
    // scale. Unrotated, at x = 10 with scale 2, TransformPoint takes x = 1 to 12, and here (12 -
    // 10) / 2 gives 1 again.
    const Vector3 unrotated = _localRotation.Inverse() * (inParent - _localPosition);
    return {DivideOrZero(unrotated.X, _localScale.X), DivideOrZero(unrotated.Y, _localScale.Y),
            DivideOrZero(unrotated.Z, _localScale.Z)};
}

void Transform::MarkChanged()
{
    _hasChanged = true;
    for (const auto& child : _owner._children)
    {
        child->_transform.MarkChanged();
    }
}

}  // namespace Engine
