#pragma once

#include <memory>
#include <vector>

#include "engine/content/References.h"
#include "engine/core/Disposable.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/streams/Subject.h"
#include "framework/app-services/ScreenService.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Services
{

class CoreGameCameraService;
class CoreGameInputProcessor;

// The fog over a level that hides what is not lit yet. One full-screen sprite follows the main
// camera and draws the level's fog image through the fog shader, cleared where a mask says so; a
// second camera renders that mask from the light sprites on the light layer, at a quarter of the
// screen's resolution in each dimension. The same light circles decide which objects can be
// tapped: an object passes the level's tap filter only when its position lies strictly inside a
// light, and every object passes while no light is registered. Nothing is drawn headless: the
// objects, camera, mask and material are there to be read back.
//
// The fog objects ("RenderLightCamera", "RenderOverlayLightSprite") are built once, under the
// level scope's object, at the service's start or by the first light that registers before it.
// The mask is replaced on every zoom and screen-size change and released when replaced and when
// the service ends. One instance per level scope, only in levels with fog; main thread only.
class FogOfWarService final : public Core::CoreObject,
                              public Engine::DI::IStartable,
                              public Engine::DI::ILateTickable
{
public:
    // Authored per level.
    struct Settings
    {
        // The fog image; its texture is drawn over the screen and repeats.
        Engine::Content::AssetRef<Engine::Sprite> FogTexture;
    };

    // The object layer of the light sprites, which the game calls "Fog Of War". The engine keeps no
    // table of layer names: this is the one place that gives the layer its number, and scenes put
    // their light sprites on it by that number.
    static constexpr int LightLayer = 8;
    static constexpr const char* LightLayerName = "Fog Of War";
    // The mask is this many times smaller than the screen in each dimension.
    static constexpr int DownsamplingFactor = 4;
    static constexpr const char* ShaderName = "Sprites/FogOfWar";
    static constexpr const char* MainTextureProperty = "_MainTex";
    static constexpr const char* MaskTextureProperty = "_MaskTex";
    static constexpr const char* RenderCameraName = "RenderLightCamera";
    static constexpr const char* OverlaySpriteName = "RenderOverlayLightSprite";

    using Dependencies =
        Engine::DI::Deps<Settings, Engine::Application, Core::Services::ScreenService, CoreGameCameraService,
                         CoreGameInputProcessor, Engine::Ref<Engine::SceneObject>>;
    // `scope` is the level scope's object: its scene and transform host the fog objects.
    FogOfWarService(const Settings& settings, std::shared_ptr<Engine::Application> application,
                    std::shared_ptr<Core::Services::ScreenService> screenService,
                    std::shared_ptr<CoreGameCameraService> cameraService,
                    std::shared_ptr<CoreGameInputProcessor> processor,
                    const Engine::Ref<Engine::SceneObject>& scope);

    // A singleton of `builder`'s scope, as itself, with `settings` and the scope's object bound.
    static void Install(Engine::DI::ContainerBuilder& builder, const Settings& settings,
                        Engine::SceneObject& scopeObject);

    // Follows the screen size, builds the fog objects in the scope's scene unless built and
    // registers the tap filter.
    void Initialize() override;
    // Builds the fog objects unless built.
    void Start() override;
    // Follows the main camera once the camera brain has placed it for the frame: a zoom recreates
    // the mask, a pan only moves the render camera and the fog sprite, a still camera costs nothing.
    void LateTick() override;
    // Releases the mask when built.
    void Dispose() override;

    // Adds a light circle at (x, y), building the fog objects in `scene` first unless built;
    // disposing the result removes the first circle equal to this one. The circle keeps this
    // position: a light moved later moves in the mask, not in the tap filter.
    [[nodiscard]] Engine::DisposablePtr RegisterLight(float x, float y, float radius, Engine::Scene* scene);
    // True while no light is registered; otherwise true only strictly inside some light's circle
    // (a point on the rim is not lit).
    bool IsPointLighted(float x, float y) const;
    // Builds the fog objects in `scene` unless built. A scene that is not loaded logs "No scene
    // loaded" to the engine log and builds nothing.
    void EnsureFogInitialized(Engine::Scene* scene);

    // Fires when a light registers.
    const Engine::IObservable<Engine::Unit>& OnChanged() const { return _onChanged; }

    bool IsInitialized() const { return _isInitialized; }
    // The fog objects; null until built.
    Engine::Camera* GetRenderCamera() const { return _renderCamera.Get(); }
    Engine::SpriteRenderer* GetOverlaySprite() const { return _overlaySprite.Get(); }
    const std::shared_ptr<Engine::Material>& GetOverlayMaterial() const { return _overlayMaterial; }
    const std::shared_ptr<Engine::RenderTexture>& GetMaskTexture() const { return _currentRenderTexture; }

private:
    // A new mask of a quarter of the screen's size.
    std::shared_ptr<Engine::RenderTexture> CreateMaskTexture() const;
    // The render camera copies the main camera (its settings and placement), one world unit larger,
    // into the mask and seeing only the light layer.
    void CopyMainCamera(const Engine::Camera& main);
    void RecreateMaskTexture();
    void SizeToScreen();
    void MoveTo(const Engine::Vector3& cameraPosition);

    Settings _settings;
    std::shared_ptr<Engine::Application> _application;
    std::shared_ptr<Core::Services::ScreenService> _screenService;
    std::shared_ptr<CoreGameCameraService> _cameraService;
    std::shared_ptr<CoreGameInputProcessor> _processor;
    Engine::Ref<Engine::SceneObject> _scope;
    // (x, y, radius²) of each registered light, in registration order.
    std::vector<Engine::Vector3> _currentLights;
    int _layerMask = 1 << LightLayer;
    bool _isInitialized = false;
    Engine::Vector3 _cameraPosition;
    float _cameraOrthoSize = 0.0f;
    std::shared_ptr<Engine::Texture> _targetTexture;
    std::shared_ptr<Engine::RenderTexture> _currentRenderTexture;
    Engine::Ref<Engine::Camera> _renderCamera;
    std::shared_ptr<Engine::Material> _overlayMaterial;
    Engine::Ref<Engine::SpriteRenderer> _overlaySprite;
    Engine::Subject<Engine::Unit> _onChanged;
};

}  // namespace Quorvane::Services
