/*
 * Loads the three forest level scenes one after another, each in a new GameBed, and inspects the
 * GameLayout resolved from the scope that the load builds. A helper flattens the layout's overlay
 * records into pairs of a name and a pointer, so that one loop can check them all and a failure
 * names the field at fault. The canvas, containers, window templates and heads-up list are checked
 * directly on the layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/common/GlobalContextService.h"
#include "game/scopes/GameplayScope.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/OverlayAssetRefs.h"
#include "tests/game/content/ForestLevelScenes.h"
#include "tests/game/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using UI::CoreGame::GameLayout;

// The templates of the layout's overlay records, by the record's and the field's name.
std::vector<std::pair<std::string, const UI::CoreGame::OverlayTemplateRef*>> OverlayTemplates(
    const GameLayout& layout)
{
    // The pointers lead into the caller's layout, so the list must not outlive it. A template that
    // is not listed here goes unchecked.
    std::vector<std::pair<std::string, const UI::CoreGame::OverlayTemplateRef*>> templates{
        {"UITapObjectServiceSettings", &layout.UITapObjectServiceSettings.Template},
        {"UIProgressBarServiceSettings", &layout.UIProgressBarServiceSettings.Template},
        {"UITaskMarkerServiceSettings", &layout.UITaskMarkerServiceSettings.Template},
        {"UIOutlineServiceSettings.OutlineTemplate", &layout.UIOutlineServiceSettings.OutlineTemplate},
        {"UIErrorTaskDrawerSettings", &layout.UIErrorTaskDrawerSettings.Template},
        {"UIBlockedPathDrawerSettings", &layout.UIBlockedPathDrawerSettings.Template},
        {"UIHintServiceSettings.RowTemplate", &layout.UIHintServiceSettings.RowTemplate},
        {"UIHintServiceSettings.StandardIconAndTextTemplate",
         &layout.UIHintServiceSettings.StandardIconAndTextTemplate},
        {"UIArrowServiceSettings", &layout.UIArrowServiceSettings.Template},
        {"UIOffscreenIconServiceSettings", &layout.UIOffscreenIconServiceSettings.Template},
        {"UIFloatingResourcesSettings", &layout.UIFloatingResourcesSettings.Template},
        {"UIIconOverObjectsSettings", &layout.UIIconOverObjectsSettings.Template},
    };
    const auto& hints = layout.UIHintServiceSettings;
    // A braced list in a range-for needs elements of one type: std::pair deduces const char* for
    // names of different lengths, and the hint sets must share a type too.
    for (const auto& [type, set] :
         {std::pair{"Standard", &hints.Standard}, std::pair{"PathError", &hints.PathError},
          std::pair{"NoResources", &hints.NoResources}, std::pair{"Secret", &hints.Secret}})
    {
        // Four sets of eight frames add 32 entries to the 12 above, 44 in all.
        for (const auto& [side, frame] :
             {std::pair{"Down", &set->Down}, std::pair{"Up", &set->Up}, std::pair{"Left", &set->Left},
              std::pair{"Right", &set->Right}, std::pair{"UpRight", &set->UpRight},
              std::pair{"DownRight", &set->DownRight}, std::pair{"DownLeft", &set->DownLeft},
              std::pair{"UpLeft", &set->UpLeft}})
        {
            // Gives names such as "UIHintServiceSettings.NoResources.UpLeft". The std::string
            // comes first because two const char* cannot be added.
            templates.emplace_back(std::string("UIHintServiceSettings.") + type + "." + side, frame);
        }
    }
    return templates;
}

// Each forest level, loaded as the game loads it, has its layout on a screen-space canvas, with
// every container the overlays and windows use, the dropped resources' inactive item template,
// the start overlay, a template in every overlay record the overlays read, and its window
// templates and heads-up list.
TEST(ForestLevelLayoutTest, EachForestLevelsLayoutCarriesEveryContainerAndOverlayTemplate)
{
    for (int number = 1; number <= 3; ++number)
    {
        // Levels count from 1 but scenes from 0: level 2 takes ForestLevelScenes[1] and the
        // reference ("forest", 2, 1).
        const char* address = ForestLevelScenes[number - 1];
        SCOPED_TRACE(address);
        GameBed bed;
        // The level is set before its scene starts to load, ahead of the steps that wait for its
        // scope.
        bed.BuildRoot().Resolver()->Resolve<Services::GlobalContextService>()->SetCoreLevel(
            Common::LevelReference::From("forest", number, number - 1));
        Engine::Assets::SceneLoadOperation loading = bed.Platform.Assets().LoadSceneAsync(address);
        Scopes::GameplayScope* level = bed.StepUntilLevelBuilt();
        // A failed ASSERT leaves the whole test, so the levels after this one are not checked
        // either.
        ASSERT_NE(level, nullptr);
        const auto layout = level->Resolver()->Resolve<GameLayout>();

        const auto* canvas = layout->GetSceneObject().GetComponent<Engine::UI::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->GetRenderMode(), Engine::UI::ERenderMode::ScreenSpaceOverlay);
        // EXPECT lets one run report every missing container; the dropped one is asserted again
        // below because it is dereferenced.
        for (const char* child :
             {"windows", "start-overlay", "progress-bar-container", "task-markers-container",
              "arrows-container", "offscreen-icons-container", "floating-container", "icon-container",
              "hints-container", "dropped-container"})
        {
            EXPECT_NE(layout->FindDescendant(child), nullptr) << child;
        }
        Engine::SceneObject* dropped = layout->FindDescendant("dropped-container");
        ASSERT_NE(dropped, nullptr);
        Engine::SceneObject* item = dropped->FindChild("item-template");
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsActiveSelf());

        for (const auto& [field, reference] : OverlayTemplates(*layout))
        {
            EXPECT_NE(reference->Get(), nullptr) << field;
        }
        // The count is exact and shared by all three levels, so adding a window template to one
        // layout fails here.
        EXPECT_EQ(layout->GetWindowTemplates().size(), 5u);
        // Calling front() on an empty list is undefined, hence the ASSERT. Only the first entry is
        // checked for a template.
        ASSERT_FALSE(layout->InGameInterface.empty());
        EXPECT_NE(layout->InGameInterface.front().Get(), nullptr);
    }
}

}  // namespace
}  // namespace Quorvane::Testing
