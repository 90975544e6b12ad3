/*
 * Ends a service's lifetime and supplies the owning pointer that keeps it alive while its
 * coroutines run.
 */
#include "framework/core/CoreObject.h"

#include <utility>

#include "engine/core/Exceptions.h"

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

std::shared_ptr<const CoreObject> CoreObject::Owner() const
{
    // lock() yields null inside a constructor or destructor, where shared_from_this() would throw
    // std::bad_weak_ptr.
    std::shared_ptr<const CoreObject> owner = weak_from_this().lock();
    if (owner == nullptr)
    {
        throw Engine::InvalidOperationException("A service runs coroutines only while a shared_ptr owns it");
    }
    return owner;
}

}  // namespace Quorvane::Core
