#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

class SceneObject;

// The placement of a scene object: position, rotation and scale relative to its parent (or to the
// world for a root). Every scene object has exactly one, owned by the object and living as long as
// it does; the hierarchy itself (parent, children, sibling order) belongs to SceneObject, and the
// parent calls here are shorthands for the object's.
//
// World values are worked out from the chain of parents when asked; nothing is cached. World scale
// ("lossy" scale) is the component-wise product of the local scales along the chain, which is exact
// while rotations are about z only or scales are uniform, and an approximation otherwise.
class Transform
{
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return _owner; }
    // The parent's transform, or null for a root.
    Transform* GetParent() const;
    // Same as GetSceneObject().SetParent(...): re-parents the object (null detaches it to a root of
    // its scene), keeping its world position, rotation and scale when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    Quaternion GetLocalRotation() const { return _localRotation; }
    // Stored normalised.
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 GetLocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);
    // A negative component mirrors along that axis.
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 GetLossyScale() const;

    // Turns the object by Euler angles about its own axes (applied after the current rotation).
    void Rotate(const Vector3& eulerDegrees);

    // A point in this transform's local space to world space: scale, then rotation, then position
    // apply, for this transform and each parent in turn.
    Vector3 TransformPoint(const Vector3& point) const;
    // The reverse: a world point in this transform's local space. An axis scaled to 0 maps to 0.
    Vector3 InverseTransformPoint(const Vector3& point) const;

    // Set by every change of local placement or parent, and on every descendant as well since
    // their world placement moves with it. The engine never clears it: whoever watches it reads it
    // and resets it. A new transform starts out changed.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

private:
    friend class SceneObject;
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    const Transform* ParentTransform() const;
    void MarkChanged();

    SceneObject& _owner;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    bool _hasChanged = true;
};

}  // namespace Engine
