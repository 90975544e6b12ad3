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
    Disposables.Dispose();
    _isDisposed = true;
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
