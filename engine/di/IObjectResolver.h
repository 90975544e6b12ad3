#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Disposable.h"

namespace Engine::DI
{

class ContainerBuilder;
class IInitializable;
class IInjectable;
class IPostInitializable;

// A built scope of the container: resolves the services registered with it and with its parent
// scopes. Every registration is a singleton of the scope that registered it, created there with
// that scope's dependencies, and reachable from that scope and its children. Main thread only.
//
// Scopes are always held by std::shared_ptr. A scope keeps its parent alive; a parent only
// observes its children and disposes the live ones before itself. The owner of a scope (whoever
// built it) disposes it; a scope that is destroyed undisposed disposes itself first.
class IObjectResolver : public IDisposable, public std::enable_shared_from_this<IObjectResolver>
{
public:
    // The instance registered as T in this scope or the nearest parent scope that registers T
    // (the last registration of T in that scope). Creates it on first resolution. Throws
    // ResolutionException naming the chain of types being resolved when T or one of its
    // construction dependencies is not registered, or when they form a cycle. IObjectResolver
    // itself resolves to the scope asked.
    template <typename T>
    std::shared_ptr<T> Resolve()
    {
        return std::static_pointer_cast<T>(ResolveType(typeid(T)));
    }

    // As Resolve, but empty when no scope of the chain registers T. A registration of T that fails
    // to build still throws: that is a fault, not an absence.
    template <typename T>
    std::shared_ptr<T> TryResolve()
    {
        return std::static_pointer_cast<T>(TryResolveType(typeid(T)));
    }

    // Every registration of T reachable from this scope, in registration order (a parent's before
    // its children's); empty when there is none.
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll()
    {
        std::vector<std::shared_ptr<T>> result;
        for (auto& instance : ResolveAllOfType(typeid(T)))
        {
            result.push_back(std::static_pointer_cast<T>(std::move(instance)));
        }
        return result;
    }

    // Runs the method injection of an object the container did not create (its whole Inject chain,
    // base class first), resolving from this scope.
    void Inject(IInjectable& target);

    // True when this scope itself calls the Initialize (or PostInitialize) of `entryPoint`: the
    // object is one of the scope's own registrations, driven as that entry point. Answers from the
    // first Initialize of the build on. Code that starts objects on the scope's behalf asks it, so
    // that no object is started twice.
    virtual bool RunsInitialize(const IInitializable& entryPoint) const = 0;
    virtual bool RunsPostInitialize(const IPostInitializable& entryPoint) const = 0;

    // True from the end of a successful build until the scope is disposed; false while the scope is
    // being built (its constructors, Initialize and PostInitialize calls see false).
    virtual bool IsBuilt() const = 0;
    virtual bool IsDisposed() const = 0;

    // Configures and builds a child scope of this one at run time. The child resolves upwards
    // through this scope; it is disposed before this scope when this scope ends. Throws what the
    // child's build throws, leaving nothing of the child behind.
    virtual std::shared_ptr<IObjectResolver> CreateChild(
        const std::function<void(ContainerBuilder&)>& configure) = 0;

    // Ends the scope: disposes the live child scopes (last created first), removes the scope's
    // loop handlers, disposes the disposable services the scope created (last created first) and
    // destroys the scene objects it made for them, then runs the scope-disposed callbacks. A
    // second call does nothing.
    void Dispose() override = 0;

protected:
    // The type-erased forms behind the templates: each answers the instance as a pointer to `type`
    // cast to void, so that static_pointer_cast back to `type` is exact.
    virtual std::shared_ptr<void> ResolveType(const std::type_info& type) = 0;
    virtual std::shared_ptr<void> TryResolveType(const std::type_info& type) = 0;
    virtual std::vector<std::shared_ptr<void>> ResolveAllOfType(const std::type_info& type) = 0;
};

using ObjectResolverPtr = std::shared_ptr<IObjectResolver>;

}  // namespace Engine::DI
