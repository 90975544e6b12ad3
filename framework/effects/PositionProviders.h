#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"

namespace Quorvane::Core::VFX
{

// Where an effect (or an icon that follows an object) is placed: a world position and a rotation.
class IPositionProvider
{
public:
    virtual ~IPositionProvider() = default;
    virtual Engine::Vector3 GetScreenPosition() = 0;
    virtual Engine::Quaternion GetRotation() = 0;
};

// A fixed place, given at construction.
class StaticPositionProvider final : public IPositionProvider
{
public:
    StaticPositionProvider(const Engine::Vector3& position, const Engine::Quaternion& rotation)
        : _position(position)
        , _rotation(rotation)
    {
    }
    Engine::Vector3 GetScreenPosition() override { return _position; }
    Engine::Quaternion GetRotation() override { return _rotation; }

private:
    Engine::Vector3 _position;
    Engine::Quaternion _rotation;
};

// Follows a target object at an offset. Once the target is destroyed it keeps answering the last
// position it computed (zero if it never computed one). The rotation is always the identity.
class TargetTransformOnlyPositionProvider final : public IPositionProvider
{
public:
    TargetTransformOnlyPositionProvider(Engine::SceneObject& target, const Engine::Vector3& offset);
    Engine::Vector3 GetScreenPosition() override;
    Engine::Quaternion GetRotation() override { return Engine::Quaternion::Identity(); }

private:
    Engine::CancellationToken _targetDestroyed;
    Engine::Vector3 _offset;
    Engine::Ref<Engine::SceneObject> _target;
    Engine::Vector3 _lastPosition{};
};

}  // namespace Quorvane::Core::VFX
