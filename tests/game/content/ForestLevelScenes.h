#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/content/ComponentTypes.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentParser.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace Quorvane::Testing
{

// The addresses of the three forest level scenes.
inline constexpr const char* ForestLevelScenes[]{"Assets/Game/Levels/forest/1/1.scene",
                                                 "Assets/Game/Levels/forest/2/2.scene",
                                                 "Assets/Game/Levels/forest/3/3.scene"};

// The shipped scene at `address`, built into `runtime`'s active scene and left inactive, without
// its instances of templates (the level's interface): parsed alone, the scene has no templates
// loaded. Content errors go to `errors`.
inline Engine::Content::BuiltContent BuildForestLevelScene(const Engine::Content::ComponentTypes& types,
                                                           const char* address, Engine::Runtime& runtime,
                                                           std::vector<Engine::Content::ContentError>& errors)
{
    std::ifstream file(Engine::Content::Testing::ContentFolderPath() / address);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto parsed = Engine::Content::ContentParser(types, address, errors).ParseScene(text);
    std::erase_if(parsed.Document.Roots, [](const auto& root) { return !root.Template.empty(); });
    return Engine::Content::ContentBuilder::Build(
        parsed.Document, &runtime.GetSceneManager().GetActiveScene(), nullptr, errors);
}

}  // namespace Quorvane::Testing
