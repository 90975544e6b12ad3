/*
 * Stores the object's own active flag as one-member JSON and restores it through the base class's
 * checked reading.
 */
#include "game/entities/SerializedSceneObject.h"

namespace Quorvane::Entities
{

std::string SerializedSceneObject::Serialize()
{
    return nlohmann::json{{"IsActive", GetSceneObject().IsActiveSelf()}}.dump();
}

void SerializedSceneObject::Deserialize(const std::string& data)
{
    RestoreActive(ReadText(data), data);
}

}  // namespace Quorvane::Entities
