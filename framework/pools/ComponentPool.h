#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/Pool.h"

namespace Quorvane::Core::Pools
{

// A pool of scene components: a spawned item's object is activated after its OnSpawn (so OnSpawn
// sees the object as it was), a returned item's object deactivated after its OnDespawn.
template <typename TItem, typename TArgs>
class ComponentPool : public Pool<TItem, TArgs>
{
    static_assert(std::is_base_of_v<Engine::Component, TItem>, "Component pools hold scene components");

public:
    using Pool<TItem, TArgs>::Pool;

    std::shared_ptr<TItem> Spawn(const TArgs& args) override
    {
        auto item = Pool<TItem, TArgs>::Spawn(args);
        static_cast<Engine::Component&>(*item).GetSceneObject().SetActive(true);
        return item;
    }

    void Despawn(const std::shared_ptr<TItem>& item) override
    {
        Pool<TItem, TArgs>::Despawn(item);
        static_cast<Engine::Component&>(*item).GetSceneObject().SetActive(false);
    }
};

}  // namespace Quorvane::Core::Pools
