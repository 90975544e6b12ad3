#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/app-services/ScreenService.h"
#include "game/common/GlobalContextService.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/CoreGameInputProcessor.h"
#include "game/level/FogOfWarLightComponent.h"
#include "game/level/FogOfWarService.h"
#include "game/level/WayPointPathGraph.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/level/LevelCameras.h"
#include "tests/game/level/WorkerBed.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/ui/level/LevelInterfaceBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::FogOfWarLightComponent;
using Services::FogOfWarService;

// A bare level with fog under the game's root scope, on the default 1920 x 1080 screen: the object
// "Level" carries the real level scope over a way-point graph and a fog image of 512 x 256 pixels,
// beside the level's cameras without a brain, so the test places the main camera itself (at
// (0, 0, -10) with size 5). Lights added before Build are injected with the scene.
class FogOfWarTest : public ::testing::Test
{
protected:
    FogOfWarTest()
    {
        WorkerBedLevelScope::Parent = _bed.BuildRoot().Resolver();
        WorkerBedLevelScope::Parent->Resolve<Services::GlobalContextService>()->SetLocation(
            Services::GameLocation::Core(Common::LevelReference::From("forest", 1, 0)));
        AddBareLevelLayout(_bed.Runtime.GetSceneManager());
        _level.CreateChild("WayPoints").AddComponent<Services::WayPointPathGraph>();
        // Beside the level, so the main camera is live while the level's object wakes.
        _cameras = AddLevelCameras(_bed.Runtime.GetSceneManager().CreateObject("LevelCameras"));
    }
    ~FogOfWarTest() override
    {
        if (Engine::SceneObject* level = _levelRef.Get())
        {
            Engine::Destroy(*level);
        }
        _bed.Step();
        WorkerBedLevelScope::Parent = nullptr;
    }

    // A light of `radius` at (x, y) under the level's "Lights", its sprite on the light layer and,
    // with `effect`, a particle effect below it.
    FogOfWarLightComponent& AddLight(const std::string& name, float x, float y, float radius,
                                     bool active = true, bool effect = false)
    {
        Engine::SceneObject* lights = _level.FindChild("Lights");
        if (lights == nullptr)
        {
            lights = &_level.CreateChild("Lights");
        }
        Engine::SceneObject& object = lights->CreateChild(name);
        object.SetLayer(FogOfWarService::LightLayer);
        object.GetTransform().SetPosition({x, y, 0.0f});
        object.AddComponent<Engine::SpriteRenderer>().SetEnabled(false);
        if (effect)
        {
            object.CreateChild("glow").AddComponent<Engine::Effects::ParticleSystem>();
        }
        object.SetActive(active);
        auto& light = object.AddComponent<FogOfWarLightComponent>();
        light.Radius = radius;
        return light;
    }

    // Builds the level scope, with fog unless `useFog` is false.
    void Build(bool useFog = true)
    {
        _level.SetActive(false);
        auto& scope = _level.AddComponent<WorkerBedLevelScope>();
        scope.UseFogOfWar = useFog;
        scope.FogSettings.FogTexture = Engine::Content::AssetRef<Engine::Sprite>("fog", _fogImage);
        scope.CoreGameCameraServiceSettings = _cameras.Settings;
        scope.CoreGameInputProcessorSettings.EmptyClickVFX =
            _bed.LoadTemplate("Assets/Game/Effects/EmptyClick.template");
        _level.SetActive(true);
        ASSERT_TRUE(scope.IsBuilt());
        _scope = scope.Resolver();
        _fog = _scope->TryResolve<FogOfWarService>();
    }

    // Whether a tap on `object` (none: the ground) gets past the fog: a filter registered after the
    // fog's hears only what the fog let through.
    bool PassesFog(Engine::SceneObject* object)
    {
        const auto processor = _scope->Resolve<Services::CoreGameInputProcessor>();
        if (!_listening)
        {
            processor->RegisterFilter(
                [this](Engine::SceneObject*)
                {
                    ++_passed;
                    return false;
                });
            _listening = true;
        }
        const int before = _passed;
        processor->ProcessAction({0.0f, 0.0f, 0.0f}, object);
        return _passed > before;
    }

    Engine::SceneObject& AddObjectAt(const std::string& name, float x, float y)
    {
        Engine::SceneObject& object = _level.CreateChild(name);
        object.GetTransform().SetPosition({x, y, 0.0f});
        return object;
    }

    GameBed _bed;
    Engine::SceneObject& _level = _bed.Runtime.GetSceneManager().CreateObject("Level");
    const Engine::Ref<Engine::SceneObject> _levelRef{&_level};
    LevelCameras _cameras;
    std::shared_ptr<Engine::Texture> _fogTexture = std::make_shared<Engine::Texture>("fog", 512, 256);
    std::shared_ptr<const Engine::Sprite> _fogImage =
        Engine::Sprite::Create(_fogTexture, Engine::Rect(0.0f, 0.0f, 512.0f, 256.0f));
    std::shared_ptr<Engine::DI::IObjectResolver> _scope;
    std::shared_ptr<FogOfWarService> _fog;
    bool _listening = false;
    int _passed = 0;
};

// The fog sprite covers the render camera's view: twice its size high and that times the screen's
// aspect wide, over a sprite of 5.12 x 2.56 world units.
Engine::Vector3 CoveringScale(float renderSize, float width, float height)
{
    return {2.0f * renderSize / height * width / 5.12f, 2.0f * renderSize / 2.56f, 1.0f};
}

TEST_F(FogOfWarTest, TheFogIsBuiltUnderTheScopeAQuarterOfTheScreenLargeFromTheMainCamera)
{
    Build();
    ASSERT_NE(_fog, nullptr);
    ASSERT_TRUE(_fog->IsInitialized());
    Engine::Camera* render = _fog->GetRenderCamera();
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetSceneObject().GetName(), "RenderLightCamera");
    EXPECT_EQ(render->GetSceneObject().GetParent(), &_level);
    EXPECT_FLOAT_EQ(render->GetOrthographicSize(), 6.0f);
    EXPECT_EQ(render->GetCullingMask(), 1 << 8);
    EXPECT_EQ(render->GetTransform().GetPosition(), _cameras.Main->GetTransform().GetPosition());

    const auto& mask = _fog->GetMaskTexture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(render->GetTargetTexture(), mask);
    EXPECT_EQ(mask->GetWidth(), 480);
    EXPECT_EQ(mask->GetHeight(), 270);
    EXPECT_EQ(mask->GetDepthBits(), 0);
    EXPECT_EQ(mask->GetFormat(), Engine::ETextureFormat::ARGB32);
    EXPECT_TRUE(mask->IsCreated());

    const auto& material = _fog->GetOverlayMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShaderName(), "Sprites/FogOfWar");
    EXPECT_EQ(material->GetTexture("_MainTex"), _fogTexture);
    EXPECT_EQ(material->GetTexture("_MaskTex"), mask);
    EXPECT_EQ(_fogTexture->GetWrapMode(), Engine::ETextureWrapMode::Repeat);

    Engine::SpriteRenderer* overlay = _fog->GetOverlaySprite();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetSceneObject().GetName(), "RenderOverlayLightSprite");
    EXPECT_EQ(overlay->GetSceneObject().GetParent(), &_level);
    EXPECT_EQ(overlay->GetSharedMaterial(), material);
    EXPECT_EQ(overlay->GetSprite()->GetTexture(), _fogTexture);
    EXPECT_FLOAT_EQ(overlay->GetSprite()->GetPixelsPerUnit(), 100.0f);
    EXPECT_EQ(overlay->GetTransform().GetPosition(), Engine::Vector3(0.0f, 0.0f, -9.0f));
    EXPECT_EQ(overlay->GetTransform().GetLocalScale(), CoveringScale(6.0f, 1920.0f, 1080.0f));
}

// Without a light every object can be tapped. With one, an object strictly inside its circle can,
// one exactly on its rim or outside cannot, and a tap on empty ground always passes.
TEST_F(FogOfWarTest, TheTapFilterPassesWhatALightCoversAndEmptyGround)
{
    Engine::SceneObject& far = AddObjectAt("far", 10.0f, 10.0f);
    Engine::SceneObject& inside = AddObjectAt("inside", 1.0f, 1.0f);
    Engine::SceneObject& rim = AddObjectAt("rim", 2.0f, 0.0f);
    FogOfWarLightComponent& light = AddLight("light", 0.0f, 0.0f, 2.0f, false);
    Build();
    EXPECT_TRUE(PassesFog(&far));
    EXPECT_TRUE(PassesFog(nullptr));

    light.GetSceneObject().SetActive(true);
    ASSERT_TRUE(light.IsRegistered());
    EXPECT_TRUE(PassesFog(&inside));
    EXPECT_FALSE(PassesFog(&rim));
    EXPECT_FALSE(PassesFog(&far));
    EXPECT_TRUE(PassesFog(nullptr));
    // The circle stays where the light registered.
    light.GetTransform().SetPosition({10.0f, 10.0f, 0.0f});
    EXPECT_FALSE(PassesFog(&far));
}

TEST_F(FogOfWarTest, TwoEqualLightsWithOneDisabledKeepThePointLit)
{
    FogOfWarLightComponent& first = AddLight("first", 0.0f, 0.0f, 2.0f);
    FogOfWarLightComponent& second = AddLight("second", 0.0f, 0.0f, 2.0f);
    Build();
    ASSERT_TRUE(first.IsRegistered() && second.IsRegistered());

    first.SetEnabled(false);
    EXPECT_FALSE(first.IsRegistered());
    EXPECT_TRUE(_fog->IsPointLighted(1.0f, 0.0f));
    EXPECT_FALSE(_fog->IsPointLighted(5.0f, 0.0f));
    // With no light left every point is lit again.
    second.GetSceneObject().SetActive(false);
    EXPECT_TRUE(_fog->IsPointLighted(5.0f, 0.0f));
}

// A pan moves the render camera and the fog sprite and keeps the mask; a zoom or a new screen size
// releases the mask for a new one of a quarter of the screen and fits the camera and sprite again;
// a still camera changes nothing.
TEST_F(FogOfWarTest, ZoomingRecreatesTheMaskAndPanningOnlyMovesTheRenderCameraAndTheFogSprite)
{
    Build();
    const std::shared_ptr<Engine::RenderTexture> first = _fog->GetMaskTexture();
    Engine::Transform& main = _cameras.Main->GetTransform();
    Engine::Transform& render = _fog->GetRenderCamera()->GetTransform();
    Engine::Transform& overlay = _fog->GetOverlaySprite()->GetTransform();

    main.SetPosition({3.0f, 2.0f, -10.0f});
    _bed.Step();
    EXPECT_EQ(render.GetPosition(), Engine::Vector3(3.0f, 2.0f, -10.0f));
    EXPECT_EQ(overlay.GetPosition(), Engine::Vector3(3.0f, 2.0f, -9.0f));
    EXPECT_EQ(_fog->GetMaskTexture(), first);
    EXPECT_TRUE(first->IsCreated());

    _cameras.Main->SetOrthographicSize(7.0f);
    _bed.Step();
    const std::shared_ptr<Engine::RenderTexture> zoomed = _fog->GetMaskTexture();
    EXPECT_NE(zoomed, first);
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(zoomed->IsCreated());
    EXPECT_FLOAT_EQ(_fog->GetRenderCamera()->GetOrthographicSize(), 8.0f);
    EXPECT_EQ(_fog->GetRenderCamera()->GetTargetTexture(), zoomed);
    EXPECT_EQ(_fog->GetRenderCamera()->GetCullingMask(), 1 << FogOfWarService::LightLayer);
    EXPECT_EQ(_fog->GetOverlayMaterial()->GetTexture("_MaskTex"), zoomed);
    EXPECT_EQ(overlay.GetLocalScale(), CoveringScale(8.0f, 1920.0f, 1080.0f));
    EXPECT_EQ(overlay.GetPosition(), Engine::Vector3(3.0f, 2.0f, -9.0f));

    _bed.Step(3);
    EXPECT_EQ(_fog->GetMaskTexture(), zoomed);

    _scope->Resolve<Engine::Application>()->SetScreenSize(1280, 720);
    _bed.Step();
    const std::shared_ptr<Engine::RenderTexture> resized = _fog->GetMaskTexture();
    EXPECT_FALSE(zoomed->IsCreated());
    EXPECT_EQ(resized->GetWidth(), 320);
    EXPECT_EQ(resized->GetHeight(), 180);
    EXPECT_EQ(overlay.GetLocalScale(), CoveringScale(8.0f, 1280.0f, 720.0f));
}

// A light active as the level is built shows at once with its effect off; one left inactive keeps
// its effect and, switched on in play, grows in over 0.5 s and fades in over 1.5 s, also when it is
// switched off and on again while it grows.
TEST_F(FogOfWarTest, AStaticLightShowsAtOnceAndAnAnimatedOneGrowsInAndFadesIn)
{
    FogOfWarLightComponent& shown = AddLight("shown", 0.0f, 0.0f, 2.0f, true, true);
    shown.ScaleFactor = 1.5f;
    FogOfWarLightComponent& later = AddLight("later", 6.0f, 0.0f, 2.0f, false, true);
    Build();
    int changes = 0;
    const auto counting = _fog->OnChanged().Subscribe([&](const Engine::Unit&) { ++changes; });

    EXPECT_EQ(shown.GetActivateMode(), FogOfWarLightComponent::EActivateMode::Static);
    EXPECT_EQ(shown.GetTransform().GetLocalScale(), Engine::Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_TRUE(shown.GetSpriteRenderer()->IsEnabled());
    EXPECT_EQ(shown.GetSpriteRenderer()->GetColor(), Engine::Color::White());
    EXPECT_FALSE(shown.GetSceneObject().FindChild("glow")->IsActiveSelf());
    EXPECT_EQ(later.GetActivateMode(), FogOfWarLightComponent::EActivateMode::Animated);
    EXPECT_TRUE(later.GetSceneObject().FindChild("glow")->IsActiveSelf());
    EXPECT_FALSE(later.IsRegistered());
    EXPECT_FALSE(_fog->IsPointLighted(6.0f, 0.0f));

    later.GetSceneObject().SetActive(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(_fog->IsPointLighted(6.0f, 0.0f));
    Engine::Transform& grown = later.GetTransform();
    EXPECT_EQ(grown.GetLocalScale(), Engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(later.GetSpriteRenderer()->GetColor().A, 0.0f);

    _bed.Step(15);
    const float halfway = grown.GetLocalScale().X;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 2.0f);
    later.GetSceneObject().SetActive(false);
    later.GetSceneObject().SetActive(true);
    EXPECT_EQ(changes, 2);
    _bed.Step(31);
    EXPECT_EQ(grown.GetLocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
    const float fading = later.GetSpriteRenderer()->GetColor().A;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    _bed.Step(60);
    EXPECT_FLOAT_EQ(later.GetSpriteRenderer()->GetColor().A, 1.0f);
}

// A fog whose level scene is gone builds nothing and says so in the engine log; its tick then does
// nothing, and its filter lets everything through only while no light is registered.
TEST_F(FogOfWarTest, WithoutALoadedSceneTheFogLogsAndBuildsNothing)
{
    Build();
    Engine::ScopedLogCapture log;
    auto orphan = std::make_shared<FogOfWarService>(
        FogOfWarService::Settings{Engine::Content::AssetRef<Engine::Sprite>("fog", _fogImage)},
        _scope->Resolve<Engine::Application>(), _scope->Resolve<Core::Services::ScreenService>(),
        _scope->Resolve<Services::CoreGameCameraService>(),
        _scope->Resolve<Services::CoreGameInputProcessor>(), Engine::Ref<Engine::SceneObject>());
    orphan->Initialize();
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning, "No scene loaded"), 1);
    EXPECT_FALSE(orphan->IsInitialized());
    EXPECT_EQ(orphan->GetRenderCamera(), nullptr);
    EXPECT_EQ(orphan->GetMaskTexture(), nullptr);
    orphan->LateTick();

    const auto registration = orphan->RegisterLight(0.0f, 0.0f, 1.0f, nullptr);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Warning, "No scene loaded"), 2);
    EXPECT_FALSE(orphan->IsPointLighted(3.0f, 0.0f));
    registration->Dispose();
    EXPECT_TRUE(orphan->IsPointLighted(3.0f, 0.0f));
    orphan->Dispose();
}

TEST_F(FogOfWarTest, TheMaskIsReleasedWhenTheServiceEnds)
{
    Build();
    const std::shared_ptr<Engine::RenderTexture> mask = _fog->GetMaskTexture();
    Engine::Destroy(_level);
    _bed.Step();
    EXPECT_FALSE(mask->IsCreated());
}

// A level without fog has no fog service; its lights register nothing and its scope still builds.
TEST_F(FogOfWarTest, ALevelWithoutFogHasNoServiceAndItsLightsStayDark)
{
    FogOfWarLightComponent& light = AddLight("light", 0.0f, 0.0f, 2.0f);
    Build(false);
    EXPECT_EQ(_fog, nullptr);
    EXPECT_FALSE(light.IsRegistered());
    EXPECT_TRUE(PassesFog(&AddObjectAt("far", 10.0f, 10.0f)));
}

}  // namespace
}  // namespace Quorvane::Testing
