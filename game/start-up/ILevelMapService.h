#pragma once

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/start-up/LevelReferences.h"

namespace Quorvane::Services
{

// What start-up needs of the map progression: the core level the player plays next.
class ILevelMapService
{
public:
    virtual ~ILevelMapService() = default;

    // The next core level; an invalid reference when there is none.
    virtual Engine::Task<Common::LevelReference> GetNextLevel(Engine::CancellationToken token) = 0;
};

}  // namespace Quorvane::Services
