/*
 * Checks the cameras of the forest levels, first as built content and then in a running game. The
 * first test builds each listed scene and inspects its root order, its camera settings and its
 * trigger zones without stepping a frame. The second starts the game, steps until the level scope
 * exists and compares the main camera with the virtual camera that the camera service reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ContentBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/entities/CameraZone.h"
#include "game/entities/TriggerZone.h"
#include "game/level/CoreGameCameraService.h"
#include "game/level/GameCameraMode.h"
#include "game/scopes/GameplayScope.h"
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

// Each forest level lists its main camera, with the camera brain, before its scope and names its
// three virtual cameras and a single-screen default mode; only the third has trigger zones: one
// camera zone over the ridge at the end of its network, which switches to following the start
// object the zones follow.
TEST(ForestLevelCamerasTest, EachForestLevelCarriesItsCamerasAndTheThirdACameraZoneOnItsRidge)
{
    const ForestLevelSceneTypes types;
    for (const char* address : ForestLevelScenes)
    {
        SCOPED_TRACE(address);
        ForestLevelScene level(types, address);
        // A scene with build errors ends the whole test, not just this pass, since the checks
        // below read objects that the build should have made.
        ASSERT_TRUE(level.Errors.empty()) << level.Errors.front().ToString();
        const Engine::Content::BuiltContent& built = level.Built;
        Engine::SceneManager& scenes = level.Runtime.GetSceneManager();

        ASSERT_GE(built.Roots.size(), 2u);
        EXPECT_EQ(built.Roots[0]->GetTag(), "MainCamera");
        EXPECT_NE(built.Roots[0]->GetComponent<Engine::CameraBrain>(), nullptr);
        EXPECT_EQ(built.Roots[1]->GetName(), "GameplayScope");
        const auto& settings =
            scenes.FindObjectOfType<Scopes::GameplayScope>(true)->CoreGameCameraServiceSettings;
        // Fatal, because the names below are read through these three references.
        ASSERT_TRUE(settings.SingleScreenCamera && settings.FollowCamera && settings.SpotlightCamera);
        EXPECT_EQ(settings.SingleScreenCamera->GetSceneObject().GetName(), "SingleScreen");
        EXPECT_EQ(settings.FollowCamera->GetSceneObject().GetName(), "Follow");
        EXPECT_EQ(settings.SpotlightCamera->GetSceneObject().GetName(), "Spotlight");
        // The mode is held through a base pointer; the cast gives null for any mode that is not a
        // single-screen one.
        EXPECT_NE(dynamic_cast<const Services::GameCameraModeSingleScreen*>(settings.DefaultMode.get()),
                  nullptr);

        const auto zones = scenes.FindObjectsOfType<Entities::CameraZone>(true);
        const auto activators = scenes.FindObjectsOfType<Entities::TriggerZoneActivator>(true);
        // Wrapping the address in a string makes this compare characters and not pointers. The
        // levels other than the third must have neither zones nor activators, and then skip the
        // rest.
        if (std::string(address) != ForestLevelScenes[2])
        {
            EXPECT_TRUE(zones.empty());
            EXPECT_TRUE(activators.empty());
            continue;
        }
        ASSERT_EQ(zones.size(), 1u);
        ASSERT_EQ(activators.size(), 1u);
        const auto* mode = dynamic_cast<const Services::GameCameraModeFreeFollow*>(zones[0]->Mode.get());
        ASSERT_NE(mode, nullptr);
        // Compares object identity, so a second object with the same name as the start object
        // would not pass.
        EXPECT_EQ(mode->Target.Get(), &activators[0]->GetSceneObject());
        const auto network =
            std::find_if(built.Roots.begin(), built.Roots.end(),
                         [](const Engine::SceneObject* root) { return root->GetName() == "WayPoints"; });
        ASSERT_NE(network, built.Roots.end());
        // Tells whether a way point lies in the zone's rectangle, which is measured from the
        // zone's own position. Lower edges count as inside and upper ones do not: for a zone at x
        // 10 with a rectangle from -2 to 2, a point at 8 is inside and one at 12 is outside.
        const auto inside = [&](const char* wayPoint)
        {
            const Engine::SceneObject* point = (*network)->FindChild(wayPoint);
            const Engine::Vector3 d =
                point->GetTransform().GetPosition() - zones[0]->GetTransform().GetPosition();
            const Engine::Rect& rect = zones[0]->Rect;
            return rect.XMin() <= d.X && d.X < rect.XMax() && rect.YMin() <= d.Y && d.Y < rect.YMax();
        };
        EXPECT_TRUE(inside("wp-north"));
        EXPECT_TRUE(inside("wp-ridge"));
        // The points outside matter as much as those inside: an oversized rectangle would pass the
        // two checks above and fail here.
        EXPECT_FALSE(inside("wp-home"));
        EXPECT_FALSE(inside("wp-crossing"));
    }
}

// In play, the first level's main camera stands where its single-screen camera puts it, sized for
// the wide screen.
TEST(ForestLevelCamerasTest, TheFirstLevelIsSeenThroughItsSingleScreenCamera)
{
    GameBed bed;
    // The start task is held, not awaited; stepping the bed is what moves it forward.
    Engine::Task<void> started = bed.App.Start();
    Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
    ASSERT_NE(level, nullptr);
    bed.Step();
    const auto camera = level->Resolver()->Resolve<Services::CoreGameCameraService>();
    const Engine::VirtualCamera* single = camera->GetVirtualCamera();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetSceneObject().GetName(), "SingleScreen");
    EXPECT_EQ(camera->GetCamera(), Engine::Camera::Main(bed.Runtime.GetSceneManager()));
    // An exact match is wanted: the main camera stands on the virtual one, not somewhere on the
    // way to it.
    EXPECT_EQ(camera->GetCamera()->GetTransform().GetPosition(), single->GetTransform().GetPosition());
    EXPECT_FLOAT_EQ(camera->GetCamera()->GetOrthographicSize(), 8.0f);
}

}  // namespace
}  // namespace Quorvane::Testing
