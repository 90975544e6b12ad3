#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/common/TypeModule.h"
#include "game/scopes/GameTypes.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Quorvane::Testing
{

// The addresses of the three forest level scenes.
inline constexpr const char* ForestLevelScenes[]{"Assets/Game/Levels/forest/1/1.scene",
                                                 "Assets/Game/Levels/forest/2/2.scene",
                                                 "Assets/Game/Levels/forest/3/3.scene"};

// The game's registered types, which the level scenes are read with.
struct ForestLevelSceneTypes
{
    ForestLevelSceneTypes() { Quorvane::RegisterGameTypes(Types); }

    Engine::Data::TypeRegistry Registry{Common::TypeModuleName};
    Engine::Content::ComponentTypes Types{Registry};
};

// The shipped scene at `address`, built into a runtime of its own and left inactive, without its
// instances of templates (the level's interface): parsed alone, the scene has no templates loaded.
struct ForestLevelScene
{
    ForestLevelScene(const ForestLevelSceneTypes& types, const char* address)
    {
        std::ifstream file(Engine::Content::Testing::ContentFolderPath() / address);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto parsed = Engine::Content::ContentParser(types.Types, address, Errors).ParseScene(text);
        std::erase_if(parsed.Document.Roots, [](const auto& root) { return !root.Template.empty(); });
        Built = Engine::Content::ContentBuilder::Build(
            parsed.Document, &Runtime.GetSceneManager().GetActiveScene(), nullptr, Errors);
    }

    Engine::Runtime Runtime;
    // What reading and building the scene found wrong.
    std::vector<Engine::Content::ContentError> Errors;
    Engine::Content::BuiltContent Built;
};

}  // namespace Quorvane::Testing
