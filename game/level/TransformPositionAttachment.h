#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Services
{

// Makes its object follow another without being its child: when it awakes it notes where its
// object stands in the target's local space, and in every frame in which the target's transform
// reports a change it puts its object back on that point. The change flag is left set (other
// components read it too), so once the target has moved the object is placed every frame.
// Without a target nothing moves.
class TransformPositionAttachment final : public Engine::Component
{
public:
    // Authored: the object to follow.
    Engine::Ref<Engine::SceneObject> TargetTransform;

    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 _localPositionInTargetSpace;
};

}  // namespace Quorvane::Services
