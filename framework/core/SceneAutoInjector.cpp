/*
 * Injects a scene's marked components while the scope is built, starts them with it and disposes
 * them at its end. The constructor takes a snapshot of the scene and fills two lists: _injected,
 * which both start passes walk, and _disposableBag, which Dispose releases. Neither list owns a
 * component, so each use first locks it and skips one that is gone. RuntimeInject and Instantiate
 * serve objects made later and add to neither list.
 */
#include "framework/core/SceneAutoInjector.h"

#include "engine/content/ContentBuilder.h"
#include "engine/core/Exceptions.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Scene.h"
#include "framework/core/IAutoInject.h"
#include "framework/core/InjectedComponentRegistry.h"
#include "framework/core/ResolverExtensions.h"

namespace Quorvane::Core
{

namespace
{

// The components of `scene`, root by root, each depth-first, inactive included: all of them, or
// only the marked ones.
std::vector<Engine::Ref<Engine::Component>> ComponentsOf(const Engine::Scene& scene, bool markedOnly)
{
    std::vector<Engine::Ref<Engine::Component>> found;
    for (Engine::SceneObject* root : scene.GetRootObjects())
    {
        if (markedOnly)
        {
            for (IAutoInject* marked : root->GetComponentsInChildren<IAutoInject>(true))
            {
                // IAutoInject does not derive from Component, so only a dynamic_cast can cross
                // from the marker to the component that carries it.
                found.emplace_back(dynamic_cast<Engine::Component*>(marked));
            }
            continue;
        }
        for (Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(true))
        {
            found.emplace_back(component);
        }
    }
    return found;
}

}  // namespace

void SceneAutoInjector::Install(Engine::DI::ContainerBuilder& builder, Engine::SceneObject& scopeObject)
{
    builder.Register<SceneAutoInjector>().AsSelf().WithParameter(
        Engine::Ref<Engine::SceneObject>(&scopeObject));
}

// The resolver is kept weakly because its scope holds this injector as a singleton; a shared
// pointer back would let the two keep each other alive.
SceneAutoInjector::SceneAutoInjector(Engine::DI::IObjectResolver& resolver,
                                     const Engine::Ref<Engine::SceneObject>& scopeObject)
    : _resolver(resolver.weak_from_this())
{
    const Engine::SceneObject* object = scopeObject.Get();
    if (object == nullptr || object->GetScene() == nullptr)
    {
        throw Engine::InvalidOperationException("The scene injector's scope object was destroyed");
    }
    // A scope whose services query the scene's components keeps all of them in its registry, in
    // scene order, instead of walking the scene for each query.
    const auto registry = resolver.TryResolve<InjectedComponentRegistry>();
    // Collected first: an injection may add objects to the scene, which are not ours to inject.
    for (const auto& candidate : ComponentsOf(*object->GetScene(), registry == nullptr))
    {
        // An earlier injection in this loop may have destroyed the candidate; the lock also keeps
        // it valid for the rest of this turn.
        const auto component = candidate.Lock();
        if (!component)
        {
            continue;
        }
        if (registry)
        {
            // Comes before the marker check, so that unmarked components are registered too.
            // Without a registry the snapshot holds marked ones only.
            registry->Add(*component);
        }
        if (dynamic_cast<IAutoInject*>(component.get()) == nullptr)
        {
            continue;
        }
        if (auto* injectable = dynamic_cast<Engine::DI::IInjectable*>(component.get()))
        {
            resolver.Inject(*injectable);
        }
        // Reached only once Inject has returned, and also by marked components that are not
        // injectable, since those may still have an Initialize to run.
        _injected.push_back(candidate);
        if (dynamic_cast<Engine::IDisposable*>(component.get()) != nullptr)
        {
            // Held weakly: the scope must not keep a destroyed view's memory until it ends.
            _disposableBag.Add(Engine::Disposable::Create(
                [weak = std::weak_ptr<Engine::Component>(component)]
                {
                    if (const auto live = weak.lock())
                    {
                        // The reference cast cannot fail, because only components that passed the
                        // IDisposable test above get this action.
                        dynamic_cast<Engine::IDisposable&>(*live).Dispose();
                    }
                }));
        }
    }
}

SceneAutoInjector::~SceneAutoInjector() = default;

std::vector<std::shared_ptr<Engine::Component>> SceneAutoInjector::LiveInjected() const
{
    std::vector<std::shared_ptr<Engine::Component>> live;
    for (const auto& component : _injected)
    {
        // The returned pointers hold the memory for a whole pass, so a component destroyed midway
        // can still be asked IsDestroyed.
        if (auto locked = component.Lock())
        {
            live.push_back(std::move(locked));
        }
    }
    return live;
}

void SceneAutoInjector::Initialize()
{
    const auto scope = _resolver.lock();
    for (const auto& component : LiveInjected())
    {
        // A call before may have destroyed this one.
        if (component->IsDestroyed())
        {
            continue;
        }
        auto* initializable = dynamic_cast<Engine::DI::IInitializable*>(component.get());
        // Skips a component that the scope starts itself as an entry point, which would otherwise
        // be initialised twice. With the scope gone, the call is made here.
        if (initializable != nullptr && !(scope && scope->RunsInitialize(*initializable)))
        {
            initializable->Initialize();
        }
    }
}

void SceneAutoInjector::PostInitialize()
{
    const auto scope = _resolver.lock();
    // Locked afresh instead of reusing the list from Initialize, so components that went away
    // between the passes are left out.
    for (const auto& component : LiveInjected())
    {
        if (component->IsDestroyed())
        {
            continue;
        }
        auto* postInitializable = dynamic_cast<Engine::DI::IPostInitializable*>(component.get());
        if (postInitializable != nullptr && !(scope && scope->RunsPostInitialize(*postInitializable)))
        {
            postInitializable->PostInitialize();
        }
    }
}

void SceneAutoInjector::Dispose()
{
    _disposableBag.Dispose();
}

void SceneAutoInjector::RuntimeInject(Engine::Object& instance)
{
    const auto scope = _resolver.lock();
    // Both tests are needed: another holder can keep the resolver's memory alive after the scope
    // was disposed, and then lock() still succeeds.
    if (!scope || scope->IsDisposed())
    {
        throw Engine::InvalidOperationException("The scene injector's scope was released");
    }
    ResolverExtensions::InjectAndInitialize(*scope, instance);
}

Engine::SceneObject& SceneAutoInjector::Instantiate(const Engine::Content::Template& source,
                                                    Engine::SceneObject* parent)
{
    // A caller that wants the new object's components injected and started passes them to
    // RuntimeInject.
    return Engine::Content::Instantiate(source, parent);
}

}  // namespace Quorvane::Core
