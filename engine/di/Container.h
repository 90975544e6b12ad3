#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"
#include "engine/loop/Loop.h"

namespace Engine::DI
{

// The scope the builder builds. Building it, in order: creates the registrations that are created
// at build (entry points and components registered from the scene), in registration order, each
// injected right after construction; runs every Initialize, then every PostInitialize; attaches
// the Start, Tick and LateTick entry points to the current runtime's loop; runs the build
// callbacks. Start then runs once in the first frame after the build, Tick and LateTick in every
// frame after it. The runtime's loop must outlive the scope.
//
// Entry points run in registration order. The ones the loop runs (Start, Tick, LateTick) and every
// Dispose are guarded one by one (CallbackGuard.h): one that throws is logged with its type (and
// its path in the scene for a component) and the others still run; a throwing Initialize or
// PostInitialize fails the build instead. Disposal runs in reverse order of creation and covers
// every disposable instance the scope created or took from the scene, lazily created ones
// included, never instances registered with RegisterInstance; right after its Dispose, each
// instance's registration undoes what it made in the scene (SceneRegistration.h).
class Container final : public IObjectResolver
{
    struct Passkey
    {
    };

public:
    // Builds a scope from `builder` under `parent` (none for a root scope).
    static std::shared_ptr<Container> Build(std::shared_ptr<Container> parent, ContainerBuilder&& builder);

    Container(Passkey, std::shared_ptr<Container> parent, ContainerBuilder&& builder);
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    bool IsBuilt() const override { return _built && !_disposed; }
    bool IsDisposed() const override { return _disposed; }
    bool RunsInitialize(const IInitializable& entryPoint) const override;
    bool RunsPostInitialize(const IPostInitializable& entryPoint) const override;
    std::shared_ptr<IObjectResolver> CreateChild(
        const std::function<void(ContainerBuilder&)>& configure) override;
    void Dispose() override;

protected:
    std::shared_ptr<void> ResolveType(const std::type_info& type) override;
    std::shared_ptr<void> TryResolveType(const std::type_info& type) override;
    std::vector<std::shared_ptr<void>> ResolveAllOfType(const std::type_info& type) override;

private:
    struct Binding
    {
        Registration* Owner;
        Registration::Caster Cast;
    };
    // What the scope must undo for one instance it created, when it ends.
    struct Teardown
    {
        Registration* Owner;
        std::shared_ptr<void> Instance;
        DisposablePtr Disposable;
    };
    // The types being constructed right now, outermost first; shared by a root and all its
    // descendants, since one resolution may cross scopes.
    using ResolutionChain = std::vector<const std::type_info*>;

    void BuildScope();
    void CollectEntryPoints();
    void AttachToLoop();
    void RunStart();
    void RunTick();
    void RunLateTick();
    // Disposes what the scope holds; `runCallbacks` is false for a failed build.
    void Release(bool runCallbacks);

    const Binding* Find(const std::type_info& type) const;
    std::shared_ptr<void> Obtain(Registration& registration);
    std::shared_ptr<void> CreateInstance(Registration& registration);
    void EnsureNotDisposed() const;
    std::string ChainText() const;

    std::shared_ptr<Container> _parent;
    std::shared_ptr<ResolutionChain> _chain;
    std::vector<std::unique_ptr<Registration>> _registrations;
    std::unordered_map<std::type_index, std::vector<Binding>> _bindings;
    std::vector<std::function<void(IObjectResolver&)>> _buildCallbacks;
    std::vector<std::function<void()>> _disposeCallbacks;

    std::vector<std::shared_ptr<IInitializable>> _initializables;
    std::vector<std::shared_ptr<IPostInitializable>> _postInitializables;
    std::vector<std::shared_ptr<IStartable>> _startables;
    std::vector<std::shared_ptr<ITickable>> _tickables;
    std::vector<std::shared_ptr<ILateTickable>> _lateTickables;
    std::vector<Teardown> _teardown;  // in order of creation
    std::vector<std::weak_ptr<Container>> _children;

    Loop* _loop = nullptr;
    std::int64_t _buildFrame = 0;
    Loop::HandlerRegistration _startHandler;
    Loop::HandlerRegistration _tickHandler;
    Loop::HandlerRegistration _lateTickHandler;
    bool _built = false;
    bool _disposed = false;
};

}  // namespace Engine::DI
