#include "framework/extensions/TweenTaskExtensions.h"

#include <exception>

namespace Quorvane::Core::Extensions
{

Engine::Task<void> TweenTaskExtensions::ToTaskWithImmediateCancel(Engine::Tweens::Tween tween,
                                                                  Engine::CancellationToken token)
{
    Engine::CancellationRegistration registration = token.Register(
        [tween]() mutable
        {
            if (tween.IsActive())
            {
                tween.Kill(false);
            }
        });
    std::exception_ptr failure;
    try
    {
        co_await tween.AwaitEnd(token);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Released before the task ends, so the kill can never reach a tween the caller reuses.
    registration.Dispose();
    if (failure)
    {
        std::rethrow_exception(failure);
    }
}

}  // namespace Quorvane::Core::Extensions
