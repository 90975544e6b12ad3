#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/entities/StateRequirements.h"

namespace Quorvane::Services
{

class Task;

// The task queue's answer to an order: the queued task, or the requirements of the object's state
// that failed (none when the object already has a task).
class TaskAddResult final
{
public:
    // Stored as a 32-bit integer.
    enum class ETaskAddResult : std::int32_t
    {
        Success = 0,
        Failure = 1,
    };

    using Requirements = std::vector<std::shared_ptr<Entities::StateController::States::IStateRequirement>>;

    static TaskAddResult Success(std::shared_ptr<Services::Task> task)
    {
        return TaskAddResult({}, ETaskAddResult::Success, std::move(task));
    }
    // In the order the state lists them.
    static TaskAddResult Failure(Requirements failedRequirements)
    {
        return TaskAddResult(std::move(failedRequirements), ETaskAddResult::Failure, nullptr);
    }

    // Empty on success.
    Requirements FailedRequirements;
    ETaskAddResult Result;
    // None on failure.
    std::shared_ptr<Services::Task> Task;

private:
    TaskAddResult(Requirements failedRequirements, ETaskAddResult result,
                  std::shared_ptr<Services::Task> task)
        : FailedRequirements(std::move(failedRequirements))
        , Result(result)
        , Task(std::move(task))
    {
    }
};

}  // namespace Quorvane::Services
