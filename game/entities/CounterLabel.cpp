/*
 * Writes a counter's number and corrects its label on a mirrored owner.
 */
#include "game/entities/CounterLabel.h"

#include <string>

namespace Quorvane::Entities
{

void CounterLabel::Show(Engine::WorldTextLabel* label, std::int32_t value)
{
    if (label != nullptr)
    {
        label->SetText(std::to_string(value));
    }
}

void CounterLabel::Unmirror(const Engine::SceneObject& owner, Engine::WorldTextLabel* label)
{
    // Only the owner's own scale is looked at, not a mirrored ancestor's.
    if (label == nullptr || owner.GetTransform().GetLocalScale().X >= 0.0f)
    {
        return;
    }
    Engine::Transform& transform = label->GetSceneObject().GetTransform();
    Engine::Vector3 scale = transform.GetLocalScale();
    // This flips the present sign, so a second call on the same label would mirror it again.
    scale.X = -scale.X;
    transform.SetLocalScale(scale);
}

}  // namespace Quorvane::Entities
