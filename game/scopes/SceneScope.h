#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/References.h"
#include "engine/core/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/scene/Component.h"

namespace Quorvane::Scopes
{

// One step of a scope's configuration: the registrations of one service (or one group of
// them), under the name the scope's registration order knows it by. Each scope keeps its steps
// in one table, in order, so that the order is read in one place and checked by a test.
template <class TScope>
struct ScopeStep
{
    std::string_view Name;
    void (*Install)(TScope& scope, Engine::DI::ContainerBuilder& builder);
    // The step holds the place of a service of an area not built yet: a first version that
    // records what it is asked, or a null implementation of the service's contract. The area's
    // own service replaces it in the same row.
    bool StandIn = false;
};

// Marks a step as a stand-in: {"LifeService", install, StandIn}.
inline constexpr bool StandIn = true;

// Runs each step of `steps` in order.
template <class TScope>
void RunSteps(TScope& scope, std::span<const ScopeStep<TScope>> steps, Engine::DI::ContainerBuilder& builder)
{
    for (const ScopeStep<TScope>& step : steps)
    {
        step.Install(scope, builder);
    }
}

// A dependency-injection scope that lives on a scene object: it is configured and built when
// its component wakes (so when its scene is loaded, or its template instantiated) and disposed,
// with every service it registered, when the component is destroyed. A scene scope builds under
// the application's root scope; the root scope builds with no parent.
//
// A build that fails is logged with the scope's type and leaves the scope unbuilt: its scene
// stays without services, and a later Resolver() reads none.
class SceneScope : public Engine::Component
{
public:
    ~SceneScope() override;

    // The built scope; null before the build, after a failed one and once disposed.
    const std::shared_ptr<Engine::DI::IObjectResolver>& Resolver() const { return _resolver; }
    bool IsBuilt() const { return _resolver != nullptr; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // The scope's registrations, in order.
    virtual void Configure(Engine::DI::ContainerBuilder& builder) = 0;
    // The scope this one builds under: by default the application's root scope, which must be
    // built by then. The root scope answers none.
    virtual std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const;
    // Runs after the scope is disposed on destruction (only when it had been built), with the
    // scope it was built under (none for the root scope).
    virtual void OnScopeDisposed(Engine::DI::IObjectResolver* /*parent*/) {}

private:
    void Build();

    std::shared_ptr<Engine::DI::IObjectResolver> _resolver;
    std::weak_ptr<Engine::DI::IObjectResolver> _parent;
};

// A scene scope whose whole configuration is its table of steps, TScope::Steps(), run in order.
template <class TScope>
class TableScope : public SceneScope
{
protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override
    {
        RunSteps(static_cast<TScope&>(*this), TScope::Steps(), builder);
    }
};

// The asset an authored field of a scope names; throws InvalidOperationException naming the field
// (e.g. "The level scope's AudioSettingsAsset") when it names none.
template <class T>
const std::shared_ptr<const T>& RequiredAsset(const Engine::Content::AssetRef<T>& field,
                                              std::string_view what)
{
    if (!field)
    {
        throw Engine::InvalidOperationException(std::string(what) + " is not set");
    }
    return field.Asset();
}

}  // namespace Quorvane::Scopes
