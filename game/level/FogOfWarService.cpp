/*
 * Lays fog over the level and keeps the circles that lights open in it. A second camera renders
 * the light layer into a mask texture, and the overlay sprite's material takes the fog image
 * together with that mask; LateTick keeps both objects in step with the main camera. Separately
 * from the picture, the list of circles answers whether a point is lit, which decides what can be
 * tapped. Initialize, Start and RegisterLight each try to build the fog, and the first to find a
 * loaded scene and a main camera succeeds.
 */
#include "game/level/FogOfWarService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"

namespace Quorvane::Services
{
namespace
{

// The fog sprite stands one unit in front of the main camera, before everything of the level.
const Engine::Vector3 OverlayOffset{0.0f, 0.0f, 1.0f};
// The render camera sees one world unit more than the main camera at top and bottom, so a light
// just off screen still clears its rim at the edge.
constexpr float RenderSizeMargin = 1.0f;

}  // namespace

FogOfWarService::FogOfWarService(const Settings& settings, std::shared_ptr<Engine::Application> application,
                                 std::shared_ptr<Core::Services::ScreenService> screenService,
                                 std::shared_ptr<CoreGameCameraService> cameraService,
                                 std::shared_ptr<CoreGameInputProcessor> processor,
                                 const Engine::Ref<Engine::SceneObject>& scope)
    : _settings(settings)
    , _application(std::move(application))
    , _screenService(std::move(screenService))
    , _cameraService(std::move(cameraService))
    , _processor(std::move(processor))
    , _scope(scope)
{
}

void FogOfWarService::Install(Engine::DI::ContainerBuilder& builder, const Settings& settings,
                              Engine::SceneObject& scopeObject)
{
    // Settings and the scope's object are handed over here as parameters of this registration; the
    // container supplies the other constructor arguments.
    builder.Register<FogOfWarService>().AsSelf().WithParameter(settings).WithParameter(
        Engine::Ref<Engine::SceneObject>(&scopeObject));
}

void FogOfWarService::Initialize()
{
    RegisterDisposable(_screenService->OnScreenSizeChanged().Subscribe(
        [this](const Core::Services::ScreenService::Unit&)
        {
            // A resize before the fog is built needs no handling, since the build reads the screen
            // size itself.
            if (_isInitialized)
            {
                RecreateMaskTexture();
            }
        }));
    // May leave the fog unbuilt, for instance while there is no main camera; Start or the next
    // light then tries again.
    EnsureFogInitialized(_scope ? _scope->GetScene() : nullptr);
    // The processor lives as long as the level scope; the filter must not keep the fog past it.
    const std::weak_ptr<FogOfWarService> self = SharedSelf<FogOfWarService>();
    _processor->RegisterFilter(
        [self](Engine::SceneObject* object)
        {
            const auto fog = self.lock();
            if (object == nullptr || fog == nullptr)
            {
                // True lets the tap through: a tap on no object, or one after the fog is gone, is
                // not the fog's to refuse.
                return true;
            }
            const Engine::Vector3 position = object->GetTransform().GetPosition();
            return fog->IsPointLighted(position.X, position.Y);
        });
}

void FogOfWarService::Start()
{
    EnsureFogInitialized(_scope ? _scope->GetScene() : nullptr);
}

void FogOfWarService::LateTick()
{
    const Engine::Camera* main = _isInitialized ? _cameraService->GetCamera() : nullptr;
    if (main == nullptr)
    {
        return;
    }
    const Engine::Vector3 position = main->GetTransform().GetPosition();
    const float size = main->GetOrthographicSize();
    // The limit is the smallest positive float, so practically any difference in size counts as a
    // zoom.
    const bool zoomed = std::fabs(size - _cameraOrthoSize) > std::numeric_limits<float>::denorm_min();
    // The limit is on the squared distance: 1e-10 means 0.00001 units. A smaller move is not
    // stored, so a slow drift adds up until it passes the limit.
    if ((position - _cameraPosition).SqrMagnitude() < 1e-10f && !zoomed)
    {
        return;
    }
    _cameraPosition = position;
    _cameraOrthoSize = size;
    if (zoomed)
    {
        // A zoom changes the render camera's size and the overlay's scale, which a mere move
        // leaves alone; the rebuild ends with the move too.
        RecreateMaskTexture();
    }
    else
    {
        MoveTo(position);
    }
}

void FogOfWarService::Dispose()
{
    if (_isInitialized && _currentRenderTexture != nullptr)
    {
        _currentRenderTexture->Release();
    }
    CoreObject::Dispose();
}

Engine::DisposablePtr FogOfWarService::RegisterLight(float x, float y, float radius, Engine::Scene* scene)
{
    EnsureFogInitialized(scene);
    // Z holds the squared radius, 9 for a radius of 3, so the test in IsPointLighted needs no
    // square root. The circle is kept even when the fog could not be built yet.
    const Engine::Vector3 light(x, y, radius * radius);
    _currentLights.push_back(light);
    _onChanged.OnNext(Engine::Unit{});
    const std::weak_ptr<FogOfWarService> self = SharedSelf<FogOfWarService>();
    // The handle holds the service weakly, so a light disposed after the fog is gone does nothing.
    return Engine::Disposable::Create(
        [self, light]
        {
            if (const auto fog = self.lock())
            {
                auto& lights = fog->_currentLights;
                // Exactly this circle: the vector's own equality is approximate.
                const auto found =
                    std::find_if(lights.begin(), lights.end(),
                                 [&light](const Engine::Vector3& entry)
                                 { return entry.X == light.X && entry.Y == light.Y && entry.Z == light.Z; });
                if (found != lights.end())
                {
                    // Erases a single entry: of two lights with the same circle, the other still
                    // lights the place.
                    lights.erase(found);
                }
            }
        });
}

bool FogOfWarService::IsPointLighted(float x, float y) const
{
    // Without any circle everything counts as lit, so taps are not blocked before the first light
    // registers or after the last one goes.
    if (_currentLights.empty())
    {
        return true;
    }
    return std::any_of(_currentLights.begin(), _currentLights.end(),
                       [x, y](const Engine::Vector3& light)
                       {
                           const float dx = x - light.X;
                           const float dy = y - light.Y;
                           // The rim itself is dark: at radius 3, a point 3 units away gives 9 <
                           // 9, which is false. A radius of 0 lights nothing.
                           return dx * dx + dy * dy < light.Z;
                       });
}

void FogOfWarService::EnsureFogInitialized(Engine::Scene* scene)
{
    if (_isInitialized)
    {
        return;
    }
    Engine::SceneManager& scenes = Engine::Runtime::Current().GetSceneManager();
    // Compared by address: the scene may be gone already.
    if (scene == nullptr || !scenes.IsLoaded(scene))
    {
        Engine::Log::Warning("No scene loaded");
        return;
    }
    const Engine::Camera* main = _cameraService->GetCamera();
    if (main == nullptr)
    {
        // The returns up to here leave _isInitialized false and create nothing, so a later call
        // can start over.
        return;
    }
    _targetTexture = _settings.FogTexture ? _settings.FogTexture->GetTexture() : nullptr;
    // The new objects belong to the level's scene, whichever scene is active; the scene of kept
    // objects is never active and takes them through their parent.
    Engine::Scene& previous = scenes.GetActiveScene();
    if (!scene->IsKeptObjectsScene())
    {
        scenes.SetActiveScene(*scene);
    }
    Engine::Transform* parent = _scope ? &_scope->GetTransform() : nullptr;
    const Engine::Vector3 cameraPosition = main->GetTransform().GetPosition();

    // Made before the camera and the material, as both are given this texture below.
    _currentRenderTexture = CreateMaskTexture();

    Engine::SceneObject& cameraObject = scenes.CreateObject(RenderCameraName);
    cameraObject.GetTransform().SetParent(parent);
    _renderCamera = &cameraObject.AddComponent<Engine::Camera>();
    CopyMainCamera(*main);

    _overlayMaterial = std::make_shared<Engine::Material>(ShaderName);
    _overlayMaterial->SetTexture(MainTextureProperty, _targetTexture);
    _overlayMaterial->SetTexture(MaskTextureProperty, _currentRenderTexture);

    Engine::SceneObject& spriteObject = scenes.CreateObject(OverlaySpriteName);
    spriteObject.GetTransform().SetParent(parent);
    Engine::SpriteRenderer& overlay = spriteObject.AddComponent<Engine::SpriteRenderer>();
    _overlaySprite = &overlay;
    if (_targetTexture != nullptr)
    {
        overlay.SetSprite(
            Engine::Sprite::Create(_targetTexture,
                                   Engine::Rect(0.0f, 0.0f, static_cast<float>(_targetTexture->GetWidth()),
                                                static_cast<float>(_targetTexture->GetHeight())),
                                   {0.5f, 0.5f}, 100.0f));
        // The fog image tiles over the whole view.
        _targetTexture->SetWrapMode(Engine::ETextureWrapMode::Repeat);
    }
    overlay.SetSharedMaterial(_overlayMaterial);
    spriteObject.GetTransform().SetPosition(cameraPosition + OverlayOffset);
    // Needs the sprite and the render camera's size, so it follows both; without a fog image there
    // is no sprite and it does nothing.
    SizeToScreen();

    scenes.SetActiveScene(previous);
    // Remembered so that the next LateTick does not take the starting view for a move or a zoom.
    _cameraPosition = cameraPosition;
    _cameraOrthoSize = main->GetOrthographicSize();
    _isInitialized = true;
}

std::shared_ptr<Engine::RenderTexture> FogOfWarService::CreateMaskTexture() const
{
    return std::make_shared<Engine::RenderTexture>(_application->GetScreenWidth() / DownsamplingFactor,
                                                   _application->GetScreenHeight() / DownsamplingFactor, 0,
                                                   Engine::ETextureFormat::ARGB32);
}

void FogOfWarService::CopyMainCamera(const Engine::Camera& main)
{
    Engine::Camera& camera = *_renderCamera;
    // The copy comes first, because the size, target and culling mask set after it are where this
    // camera departs from the main one.
    camera.CopyFrom(main);
    camera.GetTransform().SetPosition(main.GetTransform().GetPosition());
    camera.GetTransform().SetRotation(main.GetTransform().GetRotation());
    camera.SetOrthographicSize(main.GetOrthographicSize() + RenderSizeMargin);
    camera.SetTargetTexture(_currentRenderTexture);
    camera.SetCullingMask(_layerMask);
}

void FogOfWarService::RecreateMaskTexture()
{
    const Engine::Camera* main = _cameraService->GetCamera();
    if (main == nullptr || !_renderCamera || !_overlaySprite)
    {
        return;
    }
    if (_currentRenderTexture != nullptr)
    {
        // The old mask is released before its replacement is made; the camera and the material are
        // then both pointed at the new one, or they would go on using the released texture.
        _currentRenderTexture->Release();
    }
    _currentRenderTexture = CreateMaskTexture();
    CopyMainCamera(*main);
    _overlayMaterial->SetTexture(MaskTextureProperty, _currentRenderTexture);
    _overlaySprite->SetSharedMaterial(_overlayMaterial);
    // Must follow CopyMainCamera, whose new orthographic size it reads.
    SizeToScreen();
    MoveTo(main->GetTransform().GetPosition());
}

void FogOfWarService::SizeToScreen()
{
    Engine::SpriteRenderer* overlay = _overlaySprite.Get();
    if (overlay == nullptr || overlay->GetSprite() == nullptr || !_renderCamera)
    {
        return;
    }
    const Engine::Vector3 size = overlay->GetSprite()->GetBounds().Size();
    const float renderSize = _renderCamera->GetOrthographicSize();
    const auto width = static_cast<float>(_application->GetScreenWidth());
    const auto height = static_cast<float>(_application->GetScreenHeight());
    // The orthographic size is half the view's height. With size 6, a 1920 x 1080 screen and a
    // sprite 10.24 units square, the view is 21.33 by 12 units, giving a scale of about 2.08 by
    // 1.17.
    overlay->GetTransform().SetLocalScale(
        {2.0f * renderSize / height * width / size.X, 2.0f * renderSize / size.Y, 1.0f});
}

void FogOfWarService::MoveTo(const Engine::Vector3& cameraPosition)
{
    if (_renderCamera)
    {
        // Camera and overlay move together; moving one alone would shift the cleared circles away
        // from their lights.
        _renderCamera->GetTransform().SetPosition(cameraPosition);
    }
    if (_overlaySprite)
    {
        _overlaySprite->GetTransform().SetPosition(cameraPosition + OverlayOffset);
    }
}

}  // namespace Quorvane::Services
