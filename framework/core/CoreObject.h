#pragma once

#include "engine/core/Disposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"

namespace Quorvane::Core
{

// Base of the game's plain services, the ones a scope's container creates. Everything a service
// subscribes to, loads or starts goes into its bag (`Disposables`, or RegisterDisposable), and every
// wait it starts takes its dispose token; ending the service releases the bag first and cancels the
// token after, so work waiting on the token ends after every registered item was released.
//
// Registered by the usual rule (see Install on the framework's services), a service is an
// initialise entry point and a disposable of its scope: the container creates it at build, calls
// Initialize once and Dispose once when the scope ends. Main thread only.
class CoreObject : public Engine::DI::IInitializable, public Engine::IDisposable
{
public:
    CoreObject() = default;
    ~CoreObject() override = default;
    CoreObject(const CoreObject&) = delete;
    CoreObject& operator=(const CoreObject&) = delete;

    // Releases the bag (an item that fails is logged and the rest are still released), then
    // cancels the dispose token. A second call releases and cancels nothing more. Overrides call
    // the base.
    void Dispose() override;
    // Start-up work of a subclass; empty here.
    void Initialize() override {}

    // The token of the service's lifetime: pass it to every wait, delay and loop of the service.
    Engine::CancellationToken GetDisposeCancellationToken() const { return _cancellationTokenSource.Token(); }
    bool IsDisposeCancellationRequested() const { return _cancellationTokenSource.IsCancellationRequested(); }

    // Keeps `disposable` until the service is disposed; after that it is disposed at once. Throws
    // ArgumentNullException for a null item, adding nothing.
    void RegisterDisposable(Engine::DisposablePtr disposable);

    Engine::CompositeDisposable Disposables;

private:
    Engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace Quorvane::Core
