#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/assets/ContentValidator.h"
#include "engine/content/ComponentTypes.h"
#include "engine/data/TypeRegistry.h"
#include "game/common/TypeModule.h"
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

}  // namespace
}  // namespace Quorvane::Testing
