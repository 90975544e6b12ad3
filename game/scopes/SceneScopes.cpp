/*
 * Supplies the step tables of five scene scopes, which the shared base runs in order when each
 * scope's component wakes. Four of them install the scene injector on the scope's object; the home
 * scope only schedules a start-up routine to run after its build. The two templated helpers hold
 * the rows that several tables share.
 */
#include "game/scopes/SceneScopes.h"

#include "engine/bus/BusOptions.h"
#include "engine/di/SceneRegistration.h"
#include "framework/core/SceneAutoInjector.h"
#include "game/audio/MapMusicService.h"
#include "game/start-up/HomeBootstrap.h"
#include "game/ui/common/UIFader.h"

namespace Quorvane::Scopes
{
namespace
{

using Builder = Engine::DI::ContainerBuilder;

// Templated on the scope because a row's Install pointer takes its own scope type as first
// parameter, so each table needs its own instantiation.
template <class TScope>
void RegisterBus(TScope&, Builder& builder)
{
    builder.RegisterInstance(Engine::BusOptions{});
}

template <class TScope>
void RegisterAutoInjector(TScope& scope, Builder& builder)
{
    Core::SceneAutoInjector::Install(builder, scope.GetSceneObject());
}

constexpr ScopeStep<HomeScope> HomeSteps[]{
    {"Bootstrap",
     [](HomeScope&, Builder& builder)
     {
         // The step runs while the container is still being configured, when there is no resolver
         // to hand over. The callback receives the finished one.
         builder.RegisterBuildCallback([](Engine::DI::IObjectResolver& resolver)
                                       { RunHomeBootstrap(resolver).Forget(); });
     }},
};

// Areas not built yet leave their rows out; each adds its row at its place in the order.
constexpr ScopeStep<MapScope> MapSteps[]{
    {"SceneAutoInjector", RegisterAutoInjector<MapScope>},
    {"MapMusicService", [](MapScope&, Builder& builder) { Services::MapMusicService::Install(builder); }},
};

constexpr ScopeStep<MetaGameplayScope> MetaSteps[]{
    {"MessageBus", RegisterBus<MetaGameplayScope>},
    {"SceneAutoInjector", RegisterAutoInjector<MetaGameplayScope>},
};

constexpr ScopeStep<TumblaGameplayScope> TumblaSteps[]{
    {"MessageBus", RegisterBus<TumblaGameplayScope>},
    {"SceneAutoInjector", RegisterAutoInjector<TumblaGameplayScope>},
};

// The fader is sought in the loaded scenes, not under the scope's object, so it need not be a
// child of it.
constexpr ScopeStep<ComicsScope> ComicsSteps[]{
    {"MessageBus", RegisterBus<ComicsScope>},
    {"UIFader", [](ComicsScope&, Builder& builder)
     { Engine::DI::RegisterComponentInLoadedScenes<UI::Common::UIFader>(builder); }},
    {"SceneAutoInjector", RegisterAutoInjector<ComicsScope>},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const ScopeStep<HomeScope>> HomeScope::Steps()
{
    return HomeSteps;
}

std::span<const ScopeStep<MapScope>> MapScope::Steps()
{
    return MapSteps;
}

std::span<const ScopeStep<MetaGameplayScope>> MetaGameplayScope::Steps()
{
    return MetaSteps;
}

std::span<const ScopeStep<TumblaGameplayScope>> TumblaGameplayScope::Steps()
{
    return TumblaSteps;
}

std::span<const ScopeStep<ComicsScope>> ComicsScope::Steps()
{
    return ComicsSteps;
}

}  // namespace Quorvane::Scopes
