#pragma once

#include "engine/core/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/ISceneObject.h"
#include "framework/core/OwnedTask.h"

namespace Quorvane::Core
{

// Base of the game's scene components (views, windows, level objects). What a component
// subscribes to or loads goes into its bag; every tween, wait and loop of the view takes its
// destroy token.
//
// Disposal and destruction are independent and either may come first:
//   Dispose          called by the component's owner (its scope, or the scene injector when the
//                    scope ends): cancels the token of its Run coroutines, then releases the bag,
//                    once; never touches the destroy token.
//   HandleDestroyed  runs when the scene destroys the component (with its object or alone):
//                    cancels the destroy token first, so the view's waits stop before anything
//                    they use is released, then calls Dispose.
// Subclasses extend those two, calling the base first in HandleDestroyed; the engine's OnDestroy
// hook is taken by this class for that purpose.
//
// ISceneObject is a virtual base, so that a component implementing an interface that is itself a
// scene object (a state controller, a task target) stands for one object, answered here.
class CoreComponent : public Engine::Component, public Engine::IDisposable, public virtual ISceneObject
{
public:
    CoreComponent() = default;

    // The scene object the component sits on.
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }

    // Once only: releases the bag (an item that fails is logged and the rest are still released)
    // and marks the component disposed; later calls return at once.
    void Dispose() override;

    // Cancelled only when the scene destroys the component.
    Engine::CancellationToken GetDestroyCancellationToken() const
    {
        return _destroyCancellationToken.Token();
    }

    // Keeps `disposable` until the component is disposed; after that it is disposed at once.
    // Throws ArgumentNullException for a null item, adding nothing.
    void RegisterDisposable(Engine::DisposablePtr disposable);

    // The one way to run a coroutine of this component, as CoreObject::Run runs a service's: calls
    // `work(token)` at once and returns its task (awaited, or Forgotten for background work); the
    // coroutine holds the component until it ends; a forgotten failure is logged once at Error.
    // `token` is cancelled when the component is disposed or destroyed, whichever comes first
    // (joined with `callerToken` when one is given), so a coroutine started here never resumes
    // past a wait once its scope's services or its object are gone. On a component already
    // disposed the work still runs, with the cancelled token.
    template <class Work>
    OwnedTask::TaskOf<Work> Run(Work work, Engine::CancellationToken callerToken = {})
    {
        return OwnedTask::Start(shared_from_this(), _runCancellation.Token(), std::move(callerToken),
                                std::move(work));
    }

    void OnDestroy() final;

    Engine::CompositeDisposable Disposables;

protected:
    virtual void HandleDestroyed();

private:
    Engine::CancellationTokenSource _destroyCancellationToken;
    Engine::CancellationTokenSource _runCancellation;
    bool _isDisposed = false;
};

}  // namespace Quorvane::Core
