#pragma once

#include <concepts>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/pools/Pool.h"

namespace Quorvane::UI::CoreGame
{

// A pooled overlay view controller: it owns one view object and shows it to its pool. None while
// the view is gone.
template <class T>
concept OverlayViewController = requires(const T& controller)
{
    {
        controller.GetView()
        } -> std::convertible_to<Engine::SceneObject*>;
};

// What an overlay's pool does to a view after its OnSpawn, in this order.
struct OverlaySpawnSteps
{
    bool Activate = false;
    // Under the pool's container, keeping the view's world position.
    bool Reparent = false;
    bool LocalScaleOne = false;
    bool IdentityRotation = false;
};

// The pool of one overlay kind's view controllers: a Pool whose Spawn also runs the kind's spawn
// steps on the view and whose Despawn deactivates it. The container, when there is one, is where
// the spawned views are parented: the level layout's first descendant of the kind's container
// name (GameLayout::FindDescendant). As with every pool there is no capacity limit, and disposing
// it destroys only the free views: a service that keeps live controllers disposes those itself.
// Main thread only.
template <OverlayViewController TController, typename TArgs>
class OverlayPool : public Core::Pools::Pool<TController, TArgs>
{
    using Base = Core::Pools::Pool<TController, TArgs>;

public:
    OverlayPool(std::shared_ptr<typename Base::Factory> factory, Engine::SceneObject* container,
                OverlaySpawnSteps steps)
        : Base(std::move(factory))
        , _container(container)
        , _steps(steps)
    {
    }

    std::shared_ptr<TController> Spawn(const TArgs& args) override
    {
        std::shared_ptr<TController> controller = Base::Spawn(args);
        if (Engine::SceneObject* view = controller->GetView())
        {
            if (_steps.Activate)
            {
                view->SetActive(true);
            }
            if (Engine::SceneObject* container = _container.Get(); _steps.Reparent && container != nullptr)
            {
                view->SetParent(container, true);
            }
            if (_steps.LocalScaleOne)
            {
                view->GetTransform().SetLocalScale(Engine::Vector3::One());
            }
            if (_steps.IdentityRotation)
            {
                view->GetTransform().SetRotation(Engine::Quaternion::Identity());
            }
        }
        return controller;
    }

    void Despawn(const std::shared_ptr<TController>& controller) override
    {
        Base::Despawn(controller);
        if (Engine::SceneObject* view = controller->GetView())
        {
            view->SetActive(false);
        }
    }

    // None when the kind has no container or it is gone.
    Engine::SceneObject* GetContainer() const { return _container.Get(); }

private:
    Engine::Ref<Engine::SceneObject> _container;
    OverlaySpawnSteps _steps;
};

}  // namespace Quorvane::UI::CoreGame
