#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/common/GlobalContextService.h"
#include "game/common/LevelReferences.h"
#include "game/entities/IState.h"
#include "game/entities/IStateController.h"
#include "game/entities/ObjectService.h"
#include "game/entities/SerializedSceneObject.h"
#include "game/level/FogOfWarLightComponent.h"
#include "game/level/FogOfWarService.h"
#include "game/level/WayPoint.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Services::FogOfWarLightComponent;
using Services::FogOfWarService;

bool IsLit(const FogOfWarService& fog, const Engine::SceneObject& object)
{
    const Engine::Vector3 position = object.GetTransform().GetPosition();
    return fog.IsPointLighted(position.X, position.Y);
}

// The third forest level, loaded as the game loads it, is under fog: its lights on the light layer
// show at once over the near bank, so every object that can be worked on at the start and every
// way point but the far bank's can be tapped; the bridge's light waits switched off and, switched
// on, opens the far bank as it grows and fades in.
TEST(ForestLevelFogTest, TheThirdLevelsFogLightsItsStartAndTheBridgeLightOpensTheFarBank)
{
    Engine::ScopedLogCapture log;
    GameBed bed;
    bed.BuildRoot().Resolver()->Resolve<Services::GlobalContextService>()->SetCoreLevel(
        Common::LevelReference::From("forest", 3, 2));
    Engine::Assets::SceneLoadOperation loading = bed.Platform.Assets().LoadSceneAsync(ForestLevelScenes[2]);
    Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
    ASSERT_NE(level, nullptr);
    bed.Step();
    const auto fog = level->Resolver()->Resolve<FogOfWarService>();
    ASSERT_TRUE(fog->IsInitialized());
    EXPECT_EQ(fog->GetOverlayMaterial()->GetTexture("_MainTex")->GetName(),
              "Assets/Game/Effects/FogOfWar.png");

    Engine::SceneManager& scenes = bed.Runtime.GetSceneManager();
    FogOfWarLightComponent* bridge = nullptr;
    for (FogOfWarLightComponent* light : scenes.FindObjectsOfType<FogOfWarLightComponent>(true))
    {
        SCOPED_TRACE(light->GetSceneObject().GetName());
        EXPECT_EQ(light->GetSceneObject().GetLayer(), FogOfWarService::LightLayer);
        ASSERT_NE(light->GetSpriteRenderer(), nullptr);
        if (light->GetSceneObject().GetName() == "bridge-light")
        {
            bridge = light;
            continue;
        }
        EXPECT_EQ(light->GetActivateMode(), FogOfWarLightComponent::EActivateMode::Static);
        EXPECT_TRUE(light->IsRegistered());
    }
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->GetActivateMode(), FogOfWarLightComponent::EActivateMode::Animated);
    EXPECT_FALSE(bridge->IsRegistered());
    // A resumed level opens the far bank again from the light's saved activity.
    EXPECT_NE(bridge->GetSceneObject().GetComponent<Entities::SerializedSceneObject>(), nullptr);

    const auto objects = level->Resolver()->Resolve<Entities::ObjectService>();
    for (Entities::StateController::IStateController* controller : objects->GetAllStateControllers())
    {
        if (controller->GetSceneObject().IsActiveInHierarchy())
        {
            SCOPED_TRACE(controller->GetSceneObject().GetName());
            EXPECT_TRUE(IsLit(*fog, controller->GetSceneObject()));
            EXPECT_TRUE(IsLit(*fog, controller->GetCurrentState().GetSceneObject()));
        }
    }
    const Engine::SceneObject* farBank = nullptr;
    for (Services::WayPoint* point : scenes.FindObjectsOfType<Services::WayPoint>())
    {
        const Engine::SceneObject& object = point->GetSceneObject();
        if (object.GetName() == "wp-far-bank")
        {
            farBank = &object;
            continue;
        }
        EXPECT_TRUE(IsLit(*fog, object)) << object.GetName();
    }
    ASSERT_NE(farBank, nullptr);
    EXPECT_FALSE(IsLit(*fog, *farBank));

    bridge->GetSceneObject().SetActive(true);
    EXPECT_TRUE(IsLit(*fog, *farBank));
    bed.Step(95);
    EXPECT_EQ(bridge->GetTransform().GetLocalScale(), Engine::Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FLOAT_EQ(bridge->GetSpriteRenderer()->GetColor().A, 1.0f);
    for (const auto& entry : log->Entries())
    {
        EXPECT_NE(entry.Level, Engine::ELogLevel::Error) << entry.Message;
    }
}

}  // namespace
}  // namespace Quorvane::Testing
