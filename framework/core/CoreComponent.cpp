#include "framework/core/CoreComponent.h"

#include <utility>

namespace Quorvane::Core
{

void CoreComponent::Dispose()
{
    if (_isDisposed)
    {
        return;
    }
    // Set first: a coroutine that the cancel below resumes may destroy the component, which
    // disposes it again.
    _isDisposed = true;
    // Before the bag, as at destruction: the coroutines' waits stop before what they use goes.
    _runCancellation.Cancel();
    Disposables.Dispose();
}

void CoreComponent::RegisterDisposable(Engine::DisposablePtr disposable)
{
    Disposables.Add(std::move(disposable));
}

void CoreComponent::OnDestroy()
{
    HandleDestroyed();
}

void CoreComponent::HandleDestroyed()
{
    _destroyCancellationToken.Cancel();
    Dispose();
}

}  // namespace Quorvane::Core
