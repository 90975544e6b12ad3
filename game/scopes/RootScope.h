#pragma once

#include <span>

#include "engine/audio/AudioMixerAsset.h"
#include "engine/content/ContentModel.h"
#include "engine/content/References.h"
#include "game/scenes/AudioAssets.h"
#include "game/scopes/SceneScope.h"

namespace Quorvane
{
class GamePlatform;
}

namespace Quorvane::Scopes
{

// The application's scope: made once, before the loader scene starts, on an object kept across
// scene loads, and alive until the application ends. Every scene scope builds under it. Its
// registrations run in the order of Steps(), then those of IntegrationSteps() as its last step;
// the platform's systems (GamePlatform) are registered as instances before the first step.
//
// While built, the scope is reachable from the runtime (EngineServices), which is how the scene
// scopes find their parent.
class RootScope : public SceneScope
{
public:
    static std::span<const ScopeStep<RootScope>> Steps();
    static std::span<const ScopeStep<RootScope>> IntegrationSteps();

    void Awake() override;
    void OnDestroy() override;

    GamePlatform& Platform() const;

    // Authored on the root scope's template.
    Engine::Content::AssetRef<Engine::Audio::AudioMixerAsset> Mixer;
    Engine::Content::AssetRef<Engine::Content::Template> RootLayoutTemplate;
    Engine::Content::AssetRef<Engine::Content::Template> FPSCounterTemplate;
    Engine::Content::AssetRef<Core::DataAssets::CommonUIAudioSettingsAsset> CommonUIAudioSettingsAsset;

protected:
    void Configure(Engine::DI::ContainerBuilder& builder) override;
    // The root scope has no parent.
    std::shared_ptr<Engine::DI::IObjectResolver> FindParent() const override { return nullptr; }
};

}  // namespace Quorvane::Scopes
