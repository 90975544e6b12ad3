#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Disposable.h"
#include "engine/core/Exceptions.h"
#include "engine/di/Deps.h"
#include "engine/streams/CompositeDisposable.h"
#include "framework/pools/IPoolFactory.h"
#include "framework/pools/IPoolable.h"

namespace Quorvane::Core::Pools
{

// Reuses items that appear and disappear many times (flying icons, markers, sound sources)
// instead of making new ones. Items not in use wait in a free list, a queue: the item returned
// longest ago is handed out first. The factory is asked only when the list is empty; there is no
// capacity limit and nothing is made ahead of demand.
//
// Ownership: the pool owns its free items and disposes them when it is disposed; an item that is
// out belongs to whoever spawned it until it comes back. A holder returns each item once, to the
// pool it came from: returning an item that is already free is a programmer error and asserts.
// Errors of the factory, OnSpawn or OnDespawn reach the caller; an item whose OnDespawn failed
// stays out. Subclasses extend Spawn and Despawn, calling the base first. Main thread only.
template <typename TItem, typename TArgs>
class Pool : public Engine::IDisposable
{
    static_assert(std::is_base_of_v<IPoolable<TArgs>, TItem>,
                  "Pool items are IPoolable of the pool's arguments");

public:
    using Factory = IPoolFactory<TItem, TArgs>;
    using Dependencies = Engine::DI::Deps<Factory>;

    // Throws ArgumentNullException for a missing factory.
    explicit Pool(std::shared_ptr<Factory> factory) : _factory(std::move(factory))
    {
        if (_factory == nullptr)
        {
            throw Engine::ArgumentNullException("factory");
        }
    }
    ~Pool() override = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Disposes every free item in list order and empties the list (an item that fails is logged and
    // the rest are still disposed); items that are out are left to their holders and may still be
    // returned afterwards. The pool stays usable: a later Spawn asks
    // the factory again.
    void Dispose() override
    {
        // Through a bag, so that one item failing to dispose does not keep the rest alive.
        Engine::CompositeDisposable dropped;
        for (auto& item : std::exchange(_items, {}))
        {
            dropped.Add(std::move(item));
        }
        dropped.Dispose();
    }

    // The oldest free item, or a new one from the factory, after its OnSpawn with `args`.
    virtual std::shared_ptr<TItem> Spawn(const TArgs& args)
    {
        std::shared_ptr<TItem> item;
        if (_items.empty())
        {
            item = _factory->Create();
            ENGINE_ASSERT(item != nullptr, "A pool factory made no item");
        }
        else
        {
            item = std::move(_items.front());
            _items.pop_front();
        }
        item->OnSpawn(args);
        return item;
    }

    // Takes `item` back, after its OnDespawn. Throws ArgumentNullException for a null item.
    virtual void Despawn(const std::shared_ptr<TItem>& item)
    {
        if (item == nullptr)
        {
            throw Engine::ArgumentNullException("item");
        }
        ENGINE_ASSERT(std::find(_items.begin(), _items.end(), item) == _items.end(),
                      "A pool item was despawned twice");
        item->OnDespawn();
        _items.push_back(item);
    }

private:
    std::shared_ptr<Factory> _factory;
    std::deque<std::shared_ptr<TItem>> _items;
};

}  // namespace Quorvane::Core::Pools
