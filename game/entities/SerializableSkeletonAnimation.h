#pragma once

#include <string>

#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/Ref.h"
#include "game/entities/SavedSceneObjectView.h"

namespace Quorvane::Entities
{

// Keeps what the first skeleton on its object or under it plays on track 0, whether it loops, and
// whether the object is active, across the save and resume of the level:
// {"AnimationName": string or null, "Loop": bool, "IsActive": bool} under the object's key +
// "/SerializableSkeletonAnimation". Every animation that starts on the skeleton writes the level's
// saved state again.
class SerializableSkeletonAnimation final : public SavedSceneObjectView
{
public:
    SerializableSkeletonAnimation() : SavedSceneObjectView("SerializableSkeletonAnimation") {}

    void Initialize() override;

    std::string Serialize() override;
    // A saved animation plays again on track 0 as it looped; no animation name leaves the skeleton
    // as it is. Throws FormatException for a text that is not a saved view.
    void Deserialize(const std::string& data) override;

private:
    Engine::Ref<Engine::Animation::SkeletonAnimation> _skeleton;
};

}  // namespace Quorvane::Entities
