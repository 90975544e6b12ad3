#pragma once

#include <cstddef>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Core
{

// The marked components the scene injectors of a scope and of its child scopes injected, in the
// order they were injected: scene order, root by root and depth first, inactive ones included.
// A scope that registers it lets its services ask for the scene's components of a type without
// walking the scene. Destroyed components are dropped at the next query. Main thread only.
class InjectedComponentRegistry
{
public:
    // Registers the registry as a singleton of the scope being configured, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Called by the scene injector for each component it injected.
    void Add(Engine::Component& component);

    // The live registered components that are a T, in registration order.
    template <class T>
    std::vector<T*> GetAll()
    {
        Prune();
        std::vector<T*> found;
        for (const auto& entry : _components)
        {
            if (auto* match = dynamic_cast<T*>(entry.Get()))
            {
                found.push_back(match);
            }
        }
        return found;
    }

    // The number of live registered components.
    std::size_t Count();

private:
    void Prune();

    std::vector<Engine::Ref<Engine::Component>> _components;
};

}  // namespace Quorvane::Core
