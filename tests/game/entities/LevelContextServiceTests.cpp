#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/entities/LevelContextService.h"

namespace Quorvane::Entities
{
namespace
{

TEST(LevelContextServiceTest, TheStartObjectIsTheFirstActiveObjectTaggedRespawn)
{
    Engine::Runtime runtime;
    Engine::SceneManager& scenes = runtime.GetSceneManager();
    LevelContextService context;
    EXPECT_EQ(context.GetStartObject(), nullptr);

    Engine::SceneObject& hiddenArea = scenes.CreateObject("hidden-area");
    hiddenArea.CreateChild("old-home").SetTag("Respawn");
    hiddenArea.SetActive(false);
    Engine::SceneObject& switchedOff = scenes.CreateObject("switched-off");
    switchedOff.SetTag("Respawn");
    switchedOff.SetActive(false);
    Engine::SceneObject& village = scenes.CreateObject("village");
    Engine::SceneObject& home = village.CreateChild("home");
    home.SetTag("Respawn");
    scenes.CreateObject("second").SetTag("Respawn");

    EXPECT_EQ(context.GetStartObject(), &home);
}

TEST(LevelContextServiceTest, KeepsTheLevelsBoostersAndExtraTime)
{
    LevelContextService context;
    EXPECT_TRUE(context.GetUsedBoosters().empty());
    EXPECT_FALSE(context.GetIsExtraTimeUsedOnLevel());

    const std::vector<LevelContextService::BoosterType> boosters{
        LevelContextService::BoosterType::ResourceDelivery};
    context.SetUsedBoosters(boosters);
    context.SetExtraTimeUsed();

    EXPECT_EQ(context.GetUsedBoosters(), boosters);
    EXPECT_TRUE(context.GetIsExtraTimeUsedOnLevel());
}

}  // namespace
}  // namespace Quorvane::Entities
