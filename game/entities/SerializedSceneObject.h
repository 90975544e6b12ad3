#pragma once

#include <string>

#include "game/entities/SavedSceneObjectView.h"

namespace Quorvane::Entities
{

// Keeps whether its object is active across the save and resume of the level:
// {"IsActive": bool} under the object's key + "/SerializedGameObject".
class SerializedSceneObject final : public SavedSceneObjectView
{
public:
    SerializedSceneObject() : SavedSceneObjectView("SerializedGameObject") {}

    // The object became active or inactive: the level's saved state is written again.
    void OnEnable() override { RaiseChanged(); }
    void OnDisable() override { RaiseChanged(); }

    std::string Serialize() override;
    // Throws FormatException for a text that is not a saved activity.
    void Deserialize(const std::string& data) override;
};

}  // namespace Quorvane::Entities
