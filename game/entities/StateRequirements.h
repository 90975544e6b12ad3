#pragma once

#include <cstdint>
#include <memory>

#include "game/level/Resources.h"
#include "game/level/Worker.h"

namespace Quorvane::Entities::StateController::States
{

// What a task on a state needs, one record per need; the task queue, the availability services
// and the hints read them. Plain data, made anew for each question.
class IStateRequirement
{
public:
    virtual ~IStateRequirement() = default;
};

// How many workers of which kind a task sends.
struct StateWorkerRequirement final : IStateRequirement
{
    std::int32_t Count = 1;
    Services::EWorkerType WorkerType = Services::EWorkerType::Standard;
};

// How long the workers work at the object, in seconds.
struct StateWorkTimeRequirement final : IStateRequirement
{
    float Time = 1.0f;
};

// What a task takes from the level's stock when it is queued. Never null. A state may hand out a bag
// it keeps changing (a building site's missing amounts): readers that keep it see those changes.
struct StateResourceRequirement final : IStateRequirement
{
    std::shared_ptr<Services::Resources> Resources = std::make_shared<Services::Resources>();
};

// The object must not be blocked from the workers: reachable directly, or in time once the objects
// in the way are cleared by tasks already queued.
struct StatePathRequirement final : IStateRequirement
{
};

// The object must be reachable with nothing in the way.
struct StateDirectPathRequirement final : IStateRequirement
{
};

}  // namespace Quorvane::Entities::StateController::States
