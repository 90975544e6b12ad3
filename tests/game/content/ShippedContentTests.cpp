#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/assets/ContentValidator.h"
#include "engine/content/ComponentTypes.h"
#include "engine/data/JsonSerializer.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/TypeModule.h"
#include "game/data/ContentTextResources.h"
#include "game/data/DataObjects.h"
#include "game/scopes/GameTypes.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Quorvane::Testing
{
namespace
{

// Everything the game ships under content/ loads with the types the game registers (and the
// engine's sample types, whose files live beside the game's).
TEST(ShippedContentTest, EveryFileUnderContentLoads)
{
    Engine::Runtime runtime;
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes types(registry);
    RegisterGameTypes(types);
    Engine::Content::Testing::RegisterSampleTypes(types);

    Engine::Assets::ContentFolder folder(Engine::Content::Testing::ContentFolderPath());
    ASSERT_FALSE(folder.ListFiles().empty());
    for (const Engine::Content::ContentError& error :
         Engine::Assets::ValidateContent(folder, types, runtime.GetSceneManager()))
    {
        ADD_FAILURE() << error.ToString();
    }
}

// Each forest level scene the game ships has its one balance row in the built-in settings copy,
// matched by location and scene number, with gold before silver before the end of its time.
TEST(ShippedContentTest, EveryForestLevelHasItsLevelSettingsRow)
{
    Engine::Assets::ContentFolder folder(Engine::Content::Testing::ContentFolderPath());
    const std::regex levelScene(R"(Assets/Game/Levels/forest/(\d+)/\1\.scene)");
    std::vector<int> scenes;
    for (const std::string& file : folder.ListFiles())
    {
        std::smatch match;
        if (std::regex_match(file, match, levelScene))
        {
            scenes.push_back(std::stoi(match[1].str()));
        }
    }
    ASSERT_FALSE(scenes.empty());

    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes types(registry);
    RegisterGameTypes(types);
    const Services::RemoteSettings::ContentTextResources files(folder);
    const std::optional<std::string> text = files.LoadText("RemoteSettings/Production/LevelSettings");
    ASSERT_TRUE(text.has_value());
    const auto rows = Engine::Data::JsonSerializer(registry)
                          .ReadSettings<std::vector<DataObjects::FromBalancy::LevelSettings>>(*text);
    ASSERT_TRUE(rows.Ok()) << rows.Error;
    for (const int scene : scenes)
    {
        SCOPED_TRACE("forest level " + std::to_string(scene));
        std::vector<const DataObjects::FromBalancy::LevelSettings*> matching;
        for (const auto& row : *rows.Value)
        {
            if (row.Location == "forest" && row.LevelNumber == scene)
            {
                matching.push_back(&row);
            }
        }
        ASSERT_EQ(matching.size(), 1u);
        EXPECT_LT(matching[0]->GoldSeconds, matching[0]->SilverSeconds);
        EXPECT_LT(matching[0]->SilverSeconds, matching[0]->TotalTime);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
