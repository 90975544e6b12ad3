#pragma once

#include <memory>
#include <vector>

#include "engine/content/ContentModel.h"
#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/CompositeDisposable.h"

namespace Quorvane::Core
{

// Injects and starts the marked (IAutoInject) components that a scene brings with it, for the
// scope of that scene. The scope registers it through Install; being an entry point, it is created
// while the scope is built, before any Initialize of the scope runs.
//
// Which components are its own: the marked components of its scope's scene (the scene of the
// scope's own object), inactive ones included, as that scene holds them when the injector is
// made. Components of other loaded scenes and those kept across scene loads belong to the scopes of
// those scenes (or to the root) and are never touched here, so a kept component is not injected,
// started or disposed again by every scene scope that comes and goes.
//
//   construction    injects each of its components in hierarchy order (its Inject chain runs
//                   when it is injectable) and keeps the disposable ones for the end; when the
//                   scope chain has an InjectedComponentRegistry, every component of the scene,
//                   marked or not, is added to it in the same order
//   Initialize      runs Initialize on the components it injected that are still live, in the
//                   same order, except those its scope runs itself as entry points; a marked
//                   component created after construction is left for the next scope
//   PostInitialize  the same for PostInitialize
//   Dispose         disposes the components it kept, once each, in injection order; a component
//                   whose memory is already gone is skipped
// An error while injecting ends the construction (and the scope's build); an error in one of the
// Initialize or PostInitialize calls ends that pass.
class SceneAutoInjector final : public Engine::DI::IInitializable,
                                public Engine::DI::IPostInitializable,
                                public Engine::IDisposable
{
public:
    using Dependencies = Engine::DI::Deps<Engine::DI::IObjectResolver, Engine::Ref<Engine::SceneObject>>;

    // Registers the injector as a singleton of the scope being configured, as itself (the
    // container drives it through its entry points). `scopeObject` is the scope's own object; its
    // scene is the one whose components the injector takes.
    static void Install(Engine::DI::ContainerBuilder& builder, Engine::SceneObject& scopeObject);

    // Throws InvalidOperationException when the scope's object is already destroyed.
    SceneAutoInjector(Engine::DI::IObjectResolver& resolver,
                      const Engine::Ref<Engine::SceneObject>& scopeObject);
    ~SceneAutoInjector() override;
    SceneAutoInjector(const SceneAutoInjector&) = delete;
    SceneAutoInjector& operator=(const SceneAutoInjector&) = delete;

    void Initialize() override;
    void PostInitialize() override;
    void Dispose() override;

    // Injects `instance` from the scope and starts it (ResolverExtensions::InjectAndInitialize);
    // the injector does not keep it for disposal. Throws InvalidOperationException once the scope
    // is gone.
    void RuntimeInject(Engine::Object& instance);

    // A new instance of `source` as the last child of `parent` (the last root of the active scene
    // without one), not injected.
    Engine::SceneObject& Instantiate(const Engine::Content::Template& source, Engine::SceneObject* parent);

private:
    // The components injected at construction that are still live, held for the call.
    std::vector<std::shared_ptr<Engine::Component>> LiveInjected() const;

    std::weak_ptr<Engine::DI::IObjectResolver> _resolver;
    Engine::CompositeDisposable _disposableBag;
    std::vector<Engine::Ref<Engine::Component>> _injected;
};

}  // namespace Quorvane::Core
