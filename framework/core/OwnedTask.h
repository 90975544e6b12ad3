#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Quorvane::Core
{

// The coroutine of an owner (a service or a component): what CoreObject::Run and
// CoreComponent::Run start. See Run on those bases for the contract the game relies on.
class OwnedTask
{
public:
    // The task a piece of work gives: the result of calling it with a token.
    template <class Work>
    using TaskOf = std::invoke_result_t<Work&, Engine::CancellationToken>;

    // Calls `work` at once with `ownerToken` (joined with `callerToken` when that one can be
    // cancelled) and returns a task that ends as the work's task ends. Until then the task's
    // coroutine keeps `owner` and `work` (so a coroutine lambda's captures stay valid across its
    // awaits) and the joined token; it lets all three go when the work ends, even while the
    // returned handle is still held.
    template <class Work>
    requires std::invocable<Work&, Engine::CancellationToken>
    static TaskOf<Work> Start(std::shared_ptr<const void> owner, Engine::CancellationToken ownerToken,
                              Engine::CancellationToken callerToken, Work work)
    {
        using Result = TaskOf<Work>;
        static_assert(std::is_same_v<Result, Engine::Task<typename Result::ValueType>>,
                      "An owner runs work that returns an Engine::Task");
        return Hold<typename Result::ValueType>(std::move(owner), std::move(ownerToken),
                                                std::move(callerToken), std::move(work));
    }

private:
    template <class T, class Work>
    static Engine::Task<T> Hold(std::shared_ptr<const void> owner, Engine::CancellationToken ownerToken,
                                Engine::CancellationToken callerToken, Work work)
    {
        // Locals, not the parameters: a frame that a caller's handle keeps after the end must not
        // keep the owner alive.
        const std::shared_ptr<const void> held = std::move(owner);
        Work running = std::move(work);
        std::optional<Engine::CancellationTokenSource> joined;
        Engine::CancellationToken token = ownerToken;
        if (callerToken.CanBeCanceled() && !(callerToken == ownerToken))
        {
            joined.emplace(Engine::CancellationTokenSource::CreateLinked({ownerToken, callerToken}));
            token = joined->Token();
        }
        Engine::Task<T> task = running(token);
        if constexpr (std::is_void_v<T>)
        {
            co_await std::move(task);
        }
        else
        {
            co_return co_await std::move(task);
        }
    }
};

}  // namespace Quorvane::Core
