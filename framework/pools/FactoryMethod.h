#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Exceptions.h"
#include "framework/pools/IPoolFactory.h"

namespace Quorvane::Core::Pools
{

// A pool factory made from a function.
template <typename TItem, typename TArgs>
class FactoryMethod final : public IPoolFactory<TItem, TArgs>
{
public:
    // Throws ArgumentNullException for an empty function.
    explicit FactoryMethod(std::function<std::shared_ptr<TItem>()> method) : _method(std::move(method))
    {
        if (!_method)
        {
            throw Engine::ArgumentNullException("method");
        }
    }

    std::shared_ptr<TItem> Create() override { return _method(); }

private:
    std::function<std::shared_ptr<TItem>()> _method;
};

}  // namespace Quorvane::Core::Pools
