#pragma once

#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/OwnedTask.h"

namespace Quorvane::Core
{

// Base of the game's plain services, the ones a scope's container creates. Everything a service
// subscribes to, loads or starts goes into its bag (`Disposables`, or RegisterDisposable), and every
// wait it starts takes its dispose token; ending the service releases the bag first and cancels the
// token after, so work waiting on the token ends after every registered item was released.
//
// Registered by the usual rule (see Install on the framework's services), a service is an
// initialise entry point and a disposable of its scope: the container creates it at build, calls
// Initialize once and Dispose once when the scope ends. Its coroutines start through Run. Main
// thread only.
class CoreObject : public Engine::DI::IInitializable,
                   public Engine::IDisposable,
                   public std::enable_shared_from_this<CoreObject>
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

    // The one way to run a coroutine of this service. Calls `work(token)` at once, so the
    // coroutine starts eagerly, and returns its task: the caller awaits it, or Forgets it for
    // background work. `work` takes an Engine::CancellationToken and returns an Engine::Task<T>;
    // it is kept until its coroutine ends, so a coroutine lambda may capture `this` and locals.
    //
    //   holds     the coroutine keeps the std::shared_ptr that owns the service until it ends, so
    //             the service and everything it holds stay valid across every await, whoever
    //             drops the service meanwhile; it lets the service go when it ends
    //   token     the service's dispose token, joined with `callerToken` when one is given; every
    //             wait of the coroutine takes it
    //   dispose   cancels the token: the coroutine ends cancelled at its wait's next poll and
    //             nothing after that wait runs (destructors of its locals do); the service keeps
    //             no list of it. On a service already disposed the work still runs, with the
    //             cancelled token, so its first wait ends it
    //   failure   reaches an awaiting caller; a forgotten one is logged once at Error. A
    //             cancellation is never logged
    // A wait that ignores the token (a task of another owner awaited without it) ends only when
    // that work does, and the service stays held until then. Throws InvalidOperationException
    // when no std::shared_ptr owns the service (its scope's container always makes one).
    template <class Work>
    OwnedTask::TaskOf<Work> Run(Work work, Engine::CancellationToken callerToken = {})
    {
        return OwnedTask::Start(Owner(), GetDisposeCancellationToken(), std::move(callerToken),
                                std::move(work));
    }

    Engine::CompositeDisposable Disposables;

protected:
    // The std::shared_ptr that owns this service, as the subclass `Self`; null when none does.
    template <class Self>
    std::shared_ptr<Self> SharedSelf()
    {
        return std::static_pointer_cast<Self>(weak_from_this().lock());
    }

private:
    std::shared_ptr<const CoreObject> Owner() const;

    Engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace Quorvane::Core
