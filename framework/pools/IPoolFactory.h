#pragma once

#include <memory>

namespace Quorvane::Core::Pools
{

// Makes the new items of a pool; shared, never owned by the pool.
template <typename TItem, typename TArgs>
class IPoolFactory
{
public:
    virtual ~IPoolFactory() = default;
    virtual std::shared_ptr<TItem> Create() = 0;
};

}  // namespace Quorvane::Core::Pools
