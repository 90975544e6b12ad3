#include "framework/core/CoreObject.h"

#include <utility>

namespace Quorvane::Core
{

void CoreObject::Dispose()
{
    Disposables.Dispose();
    _cancellationTokenSource.Cancel();
}

void CoreObject::RegisterDisposable(Engine::DisposablePtr disposable)
{
    Engine::AddTo(std::move(disposable), Disposables);
}

}  // namespace Quorvane::Core
