#pragma once

#include <utility>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/CoreObject.h"
#include "game/data/DataObjects.h"
#include "game/level/Worker.h"

namespace Quorvane::Entities
{

// Facts about the level being played: its start object, the boosters applied to it and whether
// extra time was bought in it.
class LevelContextService final : public Core::CoreObject
{
public:
    using BoosterType = DataObjects::FromBalancy::BoosterType;

    // Registers the service as a singleton of the level scope, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The first active object of the loaded scenes tagged "Respawn", in scene order: the workers'
    // home and where delivered and collected resources go. Null when the level has none.
    Engine::SceneObject* GetStartObject() const;
    // The object of the first active worker of `type` in the loaded scenes, or null.
    Engine::SceneObject* GetWorkerObject(Services::EWorkerType type) const;

    void SetUsedBoosters(std::vector<BoosterType> boosters) { _usedBoosters = std::move(boosters); }
    // Empty until the boosters are applied.
    const std::vector<BoosterType>& GetUsedBoosters() const { return _usedBoosters; }

    void SetExtraTimeUsed() { _isExtraTimeUsedOnLevel = true; }
    bool GetIsExtraTimeUsedOnLevel() const { return _isExtraTimeUsedOnLevel; }

private:
    std::vector<BoosterType> _usedBoosters;
    bool _isExtraTimeUsedOnLevel = false;
};

}  // namespace Quorvane::Entities
