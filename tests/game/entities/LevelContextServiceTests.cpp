/*
 * Checks the level-wide facts that LevelContextService provides: the object a level starts from,
 * the boosters used and whether extra time was taken. The first test builds a scene in code and
 * asks the service for the start object; the last reads the level files themselves and checks that
 * their roots meet the conditions of that search. Nothing is instantiated from those files, as the
 * parsed document is enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentParser.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/common/TypeModule.h"
#include "game/entities/LevelContextService.h"
#include "game/scopes/GameTypes.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Quorvane::Entities
{
namespace
{

TEST(LevelContextServiceTest, TheStartObjectIsTheFirstActiveObjectTaggedRespawn)
{
    // The service is handed no runtime, yet finds the objects created here, so the runtime has to
    // exist before it is asked.
    Engine::Runtime runtime;
    Engine::SceneManager& scenes = runtime.GetSceneManager();
    LevelContextService context;
    EXPECT_EQ(context.GetStartObject(), nullptr);

    Engine::SceneObject& hiddenArea = scenes.CreateObject("hidden-area");
    // This object is active itself, but its parent is switched off below, so the search must look
    // at the state of the whole parent chain.
    hiddenArea.CreateChild("old-home").SetTag("Respawn");
    hiddenArea.SetActive(false);
    Engine::SceneObject& switchedOff = scenes.CreateObject("switched-off");
    switchedOff.SetTag("Respawn");
    switchedOff.SetActive(false);
    Engine::SceneObject& village = scenes.CreateObject("village");
    Engine::SceneObject& home = village.CreateChild("home");
    home.SetTag("Respawn");
    // A valid candidate that comes after "home"; the earlier one wins although it is a child and
    // this is a root.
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

// Each forest level has an active root "home" tagged as the start object.
TEST(LevelContextServiceTest, EachForestLevelCarriesItsStartObject)
{
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes types(registry);
    // The game's component types are registered before parsing, so that the parser knows them when
    // it meets them in a scene.
    RegisterGameTypes(types);
    for (const char* address : {"Assets/Game/Levels/forest/1/1.scene", "Assets/Game/Levels/forest/2/2.scene",
                                "Assets/Game/Levels/forest/3/3.scene"})
    {
        std::ifstream file(Engine::Content::Testing::ContentFolderPath() / address);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<Engine::Content::ContentError> errors;
        const auto parsed = Engine::Content::ContentParser(types, address, errors).ParseScene(text);
        EXPECT_TRUE(errors.empty()) << address;
        const auto& roots = parsed.Document.Roots;
        // Searches the roots and not their children. A root without a tag holds no value and so
        // does not match.
        const auto home =
            std::find_if(roots.begin(), roots.end(),
                         [](const auto& root) { return root.Tag == std::optional<std::string>("Respawn"); });
        // Guards the dereferences below; a failure ends the whole test, leaving later levels
        // unchecked.
        ASSERT_NE(home, roots.end()) << address;
        EXPECT_EQ(home->Name, std::optional<std::string>("home")) << address;
        // A scene may leave the active flag out, which passes here; an explicit false is what
        // fails.
        EXPECT_NE(home->Active, std::optional<bool>(false)) << address;
    }
}

}  // namespace
}  // namespace Quorvane::Entities
