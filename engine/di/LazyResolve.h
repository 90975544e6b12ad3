#pragma once

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/di/IObjectResolver.h"

namespace Engine::DI
{

// A dependency resolved on first use rather than at construction, so that two services of one
// scope may refer to each other. The holder creates it in its constructor or Construct method and
// reads Value only later (in Initialize, a handler, a state's entry). The first read that succeeds
// keeps the instance for good; a read that fails (the container's ResolutionException) keeps
// nothing, so the next read tries again.
//
// Both the scope and the instance are held weakly: the scope owns the instance, so two services
// that reach each other this way form no ownership cycle. Reading after the scope released the
// instance throws InvalidOperationException.
template <typename T>
class LazyResolve
{
public:
    explicit LazyResolve(IObjectResolver& resolver) : _resolver(resolver.weak_from_this()) {}

    std::shared_ptr<T> Value() const
    {
        if (_isResolved)
        {
            if (auto instance = _resolved.lock())
            {
                return instance;
            }
            throw InvalidOperationException("A lazily resolved dependency was released with its scope");
        }
        const auto resolver = _resolver.lock();
        if (!resolver)
        {
            throw InvalidOperationException("The scope of a lazily resolved dependency was released");
        }
        auto instance = resolver->template Resolve<T>();
        _resolved = instance;
        _isResolved = true;
        return instance;
    }

    // Valid while the scope that owns the instance lives.
    T* operator->() const { return Value().get(); }

private:
    std::weak_ptr<IObjectResolver> _resolver;
    mutable std::weak_ptr<T> _resolved;
    mutable bool _isResolved = false;
};

}  // namespace Engine::DI
