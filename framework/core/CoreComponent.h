#pragma once

#include "engine/core/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/streams/CompositeDisposable.h"
#include "engine/tasks/Cancellation.h"
#include "framework/core/ISceneObject.h"

namespace Quorvane::Core
{

// Base of the game's scene components (views, windows, level objects). What a component
// subscribes to or loads goes into its bag; every tween, wait and loop of the view takes its
// destroy token.
//
// Disposal and destruction are independent and either may come first:
//   Dispose          called by the component's owner (its scope, or the scene injector when the
//                    scope ends): releases the bag, once; never touches the destroy token.
//   HandleDestroyed  runs when the scene destroys the component (with its object or alone):
//                    cancels the destroy token first, so the view's waits stop before anything
//                    they use is released, then calls Dispose.
// Subclasses extend those two, calling the base first in HandleDestroyed; the engine's OnDestroy
// hook is taken by this class for that purpose.
class CoreComponent : public Engine::Component, public Engine::IDisposable, public ISceneObject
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

    void OnDestroy() final;

    Engine::CompositeDisposable Disposables;

protected:
    virtual void HandleDestroyed();

private:
    Engine::CancellationTokenSource _destroyCancellationToken;
    bool _isDisposed = false;
};

}  // namespace Quorvane::Core
