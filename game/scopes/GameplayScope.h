#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/content/References.h"
#include "game/entities/StateBroadcastMessage.h"
#include "game/level/AdditionalObjectRewardService.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/FogOfWarService.h"
#include "game/level/GameStateManagerSettings.h"
#include "game/level/LevelGameplaySettings.h"
#include "game/level/ResourceService.h"
#include "game/scenes/AudioAssets.h"
#include "game/scopes/SceneScope.h"

namespace Quorvane::Scopes
{

// The scope of a core level scene, alive while the level is loaded. Its registrations run in the
// order of Steps(), those of its interface in the order of UISteps(). Once built it tells the
// platform that play started, and when its object is destroyed after a finished build, that play
// stopped.
class GameplayScope : public TableScope<GameplayScope>
{
public:
    // Authored per level; the record lives with the workers who read it.
    using LevelGameplaySettings = Services::LevelGameplaySettings;

    // Published and awaited by the level's objects.
    using StateBroadcastMessage = Entities::StateBroadcastMessage;

    static std::span<const ScopeStep<GameplayScope>> Steps();
    // The level's interface, run by the step "InstallUI": the layout first, the window manager
    // last.
    static std::span<const ScopeStep<GameplayScope>> UISteps();

    // The built level scope of the scene `member` is in: the parent of the small scopes of the
    // level's walkers. Throws InvalidOperationException naming `whose` ("worker") when the scene
    // has no level scope or it is not built.
    static std::shared_ptr<Engine::DI::IObjectResolver> FindBuiltResolver(const Engine::SceneObject& member,
                                                                          std::string_view whose);

    LevelGameplaySettings GameplaySettings;
    Engine::Content::AssetRef<Core::DataAssets::CoreGameAudioSettingsAsset> AudioSettingsAsset;
    // The level uses fog of war.
    bool UseFogOfWar = false;
    // Read only when UseFogOfWar is set.
    Services::FogOfWarService::Settings FogSettings;
    Services::ResourceService::Settings ResourceServiceSettings;
    Services::GameStateManager::Settings GameStateManagerSettings;
    Services::AdditionalObjectRewardService::Settings AdditionalObjectRewardServiceSettings;
    Services::CoreGameInputProcessor::Settings CoreGameInputProcessorSettings;
    Services::CoreGameCameraService::Settings CoreGameCameraServiceSettings;

protected:
    void OnScopeDisposed(Engine::DI::IObjectResolver* parent) override;
};

}  // namespace Quorvane::Scopes
