/*
 * Binds the names used in authored content to the scope components and their members. The enum and
 * the settings record go into the data registry first, then each component is registered with the
 * fields that content may set. A scope configured by its steps alone is registered with no fields.
 */
#include "game/scopes/ScopeTypes.h"

#include "engine/content/ComponentTypes.h"
#include "game/scopes/GameplayScope.h"
#include "game/scopes/RootScope.h"
#include "game/scopes/RunnerScope.h"
#include "game/scopes/SceneScopes.h"
#include "game/scopes/WorkerScope.h"

namespace Quorvane::Scopes
{

void RegisterScopeTypes(Engine::Content::ComponentTypes& types)
{
    // Plain data types are registered here, while components go through `types` itself.
    Engine::Data::TypeRegistry& registry = types.Registry();
    using ReturnMode = GameplayScope::LevelGameplaySettings::EReturnResourcesMode;
    // Each enumerator is paired with its text, so "ReturnOnlyAfter" in content stands for
    // ReturnMode::ReturnOnlyAfter. An enumerator added later needs its own pair to be usable by
    // name.
    registry.RegisterEnum<ReturnMode>("Services.LevelGameplaySettings.EReturnResourcesMode",
                                      {{ReturnMode::ReturnBeforeAndAfter, "ReturnBeforeAndAfter"},
                                       {ReturnMode::None, "None"},
                                       {ReturnMode::ReturnOnlyAfter, "ReturnOnlyAfter"}});
    registry.Register<GameplayScope::LevelGameplaySettings>("Services.LevelGameplaySettings")
        .Field("ReturnResourcesMode", &GameplayScope::LevelGameplaySettings::ReturnResourcesMode);

    // The strings are what content refers to, independent of the C++ names: renaming a member only
    // needs its pointer updated here, while changing a string orphans content that still uses the
    // old one.
    Engine::Content::RegisterComponent<RootScope>(types, "Scopes.RootScope")
        .Field("Mixer", &RootScope::Mixer)
        .Field("RootLayoutTemplate", &RootScope::RootLayoutTemplate)
        .Field("FPSCounterTemplate", &RootScope::FPSCounterTemplate)
        .Field("CommonUIAudioSettingsAsset", &RootScope::CommonUIAudioSettingsAsset);
    Engine::Content::RegisterComponent<HomeScope>(types, "Scopes.HomeScope");
    Engine::Content::RegisterComponent<GameplayScope>(types, "Scopes.GameplayScope")
        .Field("GameplaySettings", &GameplayScope::GameplaySettings)
        .Field("AudioSettingsAsset", &GameplayScope::AudioSettingsAsset)
        .Field("UseFogOfWar", &GameplayScope::UseFogOfWar)
        .Field("FogSettings", &GameplayScope::FogSettings)
        .Field("ResourceServiceSettings", &GameplayScope::ResourceServiceSettings)
        .Field("GameStateManagerSettings", &GameplayScope::GameStateManagerSettings)
        .Field("AdditionalObjectRewardServiceSettings", &GameplayScope::AdditionalObjectRewardServiceSettings)
        .Field("CoreGameInputProcessorSettings", &GameplayScope::CoreGameInputProcessorSettings)
        .Field("CoreGameCameraServiceSettings", &GameplayScope::CoreGameCameraServiceSettings);
    Engine::Content::RegisterComponent<MapScope>(types, "Scopes.MapScope");
    Engine::Content::RegisterComponent<MetaGameplayScope>(types, "Scopes.MetaGameplayScope");
    Engine::Content::RegisterComponent<TumblaGameplayScope>(types, "Scopes.TumblaGameplayScope");
    Engine::Content::RegisterComponent<ComicsScope>(types, "Scopes.ComicsScope");
    // Worker and runner scopes expose a record of the same type under the same field name. Their
    // first step registers that very member, so the values set through this field are the ones
    // their services receive.
    Engine::Content::RegisterComponent<WorkerScope>(types, "Scopes.WorkerScope")
        .Field("WorkerSettings", &WorkerScope::WorkerSettings);
    Engine::Content::RegisterComponent<RunnerScope>(types, "Scopes.RunnerScope")
        .Field("WorkerSettings", &RunnerScope::WorkerSettings);
}

}  // namespace Quorvane::Scopes
