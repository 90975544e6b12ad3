#pragma once

#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Quorvane::Core
{

// The components of the scenes whose injectors ran in a scope (and its child scopes), in the order
// the injectors met them: scene order, root by root and depth first, inactive ones included. A
// scope that registers it lets its services ask for the scene's components of a type without
// walking the scene.
//
// Each type asked for keeps its own list of matches, brought up to date at its next query with
// only the components added since, so a query costs the number of its matches, not the size of
// the scene. Destroyed components read as gone at once and leave the lists at the next query or
// addition. Main thread only.
class InjectedComponentRegistry
{
public:
    // Registers the registry as a singleton of the scope being configured, as itself.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Called by the scene injector for each component of its scene.
    void Add(Engine::Component& component);

    // The live registered components that are a T, in registration order.
    template <class T>
    std::vector<T*> GetAll()
    {
        const Matches& matches = Update(typeid(T), &CastTo<T>);
        std::vector<T*> found;
        found.reserve(matches.size());
        for (const Match& match : matches)
        {
            found.push_back(static_cast<T*>(match.As));
        }
        return found;
    }

    // The number of live registered components.
    std::size_t Count();

private:
    struct Entry
    {
        Engine::Ref<Engine::Component> Component;
        std::uint64_t Sequence;
    };
    struct Match
    {
        Engine::Ref<Engine::Component> Component;
        // The component seen as the index's type, stored untyped.
        void* As;
    };
    using Matches = std::vector<Match>;
    using Cast = void* (*)(Engine::Component&);
    struct Index
    {
        Cast CastTo;
        Matches Live;
        // Entries from this sequence on have not been looked at yet.
        std::uint64_t NextSequence = 0;
    };

    template <class T>
    static void* CastTo(Engine::Component& component)
    {
        return dynamic_cast<T*>(&component);
    }

    // The live matches of the type, after taking in the entries added since its last query.
    const Matches& Update(std::type_index type, Cast cast);
    void DropDestroyedEntries();

    std::vector<Entry> _entries;
    std::uint64_t _nextSequence = 0;
    std::size_t _entriesAfterLastDrop = 0;
    std::unordered_map<std::type_index, Index> _indexes;
};

}  // namespace Quorvane::Core
