#pragma once

#include "engine/core/Disposable.h"

namespace Quorvane::Core::Pools
{

// An item a Pool hands out and takes back. OnSpawn runs on every hand-out with that spawn's
// arguments, OnDespawn on every return; Dispose once, when the pool drops the item.
template <typename TArgs>
class IPoolable : public Engine::IDisposable
{
public:
    virtual void OnSpawn(const TArgs& args) = 0;
    virtual void OnDespawn() = 0;
};

}  // namespace Quorvane::Core::Pools
