#pragma once

#include <memory>
#include <type_traits>

#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentModel.h"
#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/pools/FactoryMethod.h"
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

    // Registers, as singletons of the scope being configured, a factory that makes each item as a
    // new instance of `itemTemplate` at the top of the active scene and takes the first TItem in
    // it (Q1), and the pool itself, as itself, with that factory. An instance without a TItem is
    // destroyed again and the spawn that asked for it throws InvalidOperationException.
    static void Install(Engine::DI::ContainerBuilder& builder,
                        std::shared_ptr<const Engine::Content::Template> itemTemplate)
    {
        if (itemTemplate == nullptr)
        {
            throw Engine::ArgumentNullException("itemTemplate");
        }
        builder.RegisterInstance<IPoolFactory<TItem, TArgs>>(std::make_shared<FactoryMethod<TItem, TArgs>>(
            [itemTemplate] { return CreateFrom(*itemTemplate); }));
        builder.Register<ComponentPool>().AsSelf();
    }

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

private:
    static std::shared_ptr<TItem> CreateFrom(const Engine::Content::Template& itemTemplate)
    {
        Engine::SceneObject& instance = Engine::Content::Instantiate(itemTemplate);
        TItem* item = Extensions::SceneObjectExtensions::Q1<TItem>(instance);
        if (item == nullptr)
        {
            Engine::Destroy(instance);
            throw Engine::InvalidOperationException("The pool's template holds no item component");
        }
        // Shares the scene's ownership of the component, so the pool's handle keeps its memory.
        return std::shared_ptr<TItem>(static_cast<Engine::Component&>(*item).shared_from_this(), item);
    }
};

}  // namespace Quorvane::Core::Pools
