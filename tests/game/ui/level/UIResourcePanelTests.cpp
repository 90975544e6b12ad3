#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "game/level/Resource.h"
#include "game/level/ResourceService.h"
#include "game/ui/level/UIResourcePanel.h"
#include "tests/game/ui/level/LevelOverlayBed.h"

namespace Quorvane::Testing
{
namespace
{

using Core::Extensions::SceneObjectExtensions;
using Services::EResourceType;
using Services::Resource;
using Services::ResourceService;
using UI::CoreGame::UIResourcePanel;

// The resource panel over the test layout's four resource slots and a stock of the test's
// settings.
struct ResourcePanelBed
{
    static constexpr int Settle = 24;  // past the 0.3 s count and the icon loads

    explicit ResourcePanelBed(const ResourceService::Settings& settings)
    {
        Bed.BuildLevel(
            [&](Engine::DI::ContainerBuilder& builder)
            {
                ResourceService::Install(builder, settings);
                UIResourcePanel::Install(builder);
            });
        Stock = Bed.Level->Resolve<ResourceService>();
        Slots = SceneObjectExtensions::Q1(Bed.Layout->GetSceneObject(), "resources");
    }

    // The shown slots in layout order, each as its icon's name ("?" while it shows none) and count.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (Engine::SceneObject* view : SceneObjectExtensions::GetDirectChilds(*Slots))
        {
            if (!view->IsActiveSelf())
            {
                continue;
            }
            const auto* icon = SceneObjectExtensions::Q1<Engine::UI::Image>(*view, "icon");
            std::string name = "?";
            if (icon->IsEnabled() && icon->GetSprite() != nullptr)
            {
                name = icon->GetSprite()->GetName();
                name = name.substr(name.rfind('/') + 1);
                name.resize(name.size() - std::string_view(".png").size());
            }
            shown.push_back(name + " " +
                            SceneObjectExtensions::Q1<Engine::UI::TextLabel>(*view, "text")->GetText());
        }
        return shown;
    }

    LevelOverlayBed Bed;
    std::shared_ptr<ResourceService> Stock;
    Engine::SceneObject* Slots = nullptr;
};

// One change of the stock and what the panel shows right after it and once it settled.
struct Change
{
    std::vector<Resource> Pushed;
    std::vector<std::string> AtOnce;
    std::vector<std::string> Settled;
};

struct PanelCase
{
    const char* Name;
    ResourceService::Settings Settings;
    std::vector<std::string> AtStart;
    std::vector<Change> Changes;
};

constexpr EResourceType Food = EResourceType::Food;
constexpr EResourceType Materials = EResourceType::Materials;
constexpr EResourceType Pie = EResourceType::Pie;
constexpr EResourceType Water = EResourceType::Water;
constexpr EResourceType MagicDust = EResourceType::MagicDust;

TEST(UIResourcePanelTest, ShowsTheStockAndFollowsItsChanges)
{
    const PanelCase cases[]{
        {"a used type at 0 is shown until the first change",
         {{Food}, {{0, Water}}},
         {"water 0", "food 0"},
         {{{{1, Food}}, {"food 0"}, {"food 1"}}}},
        {"an always-displayed type at 0 keeps its slot and every count animates",
         {{Food, Materials}, {}},
         {"materials 0", "food 0"},
         {{{{2, Food}}, {"materials 0", "food 0"}, {"materials 0", "food 2"}},
          {{{3, Materials}, {-2, Food}}, {"materials 0", "food 2"}, {"materials 3", "food 0"}}}},
        {"the newest type comes first",
         {{Food}, {}},
         {"food 0"},
         {{{{2, Water}}, {"? 2", "food 0"}, {"water 2", "food 0"}},
          {{{1, Pie}}, {"? 1", "water 2", "food 0"}, {"pie 1", "water 2", "food 0"}}}},
        {"a type without a free slot gets one at a later change",
         {{Food, Materials}, {{1, Pie}, {1, Water}}},
         {"water 1", "pie 1", "materials 0", "food 0"},
         {{{{1, MagicDust}},
           {"water 1", "pie 1", "materials 0", "food 0"},
           {"water 1", "pie 1", "materials 0", "food 0"}},
          {{{-1, Pie}},
           {"? 1", "water 1", "materials 0", "food 0"},
           {"magicdust 1", "water 1", "materials 0", "food 0"}}}},
        {"a negative count keeps its slot, only 0 frees it",
         {{Food}, {{2, Water}}},
         {"water 2", "food 0"},
         {{{{-3, Water}}, {"water 2", "food 0"}, {"water -1", "food 0"}},
          {{{1, Water}}, {"food 0"}, {"food 0"}}}},
    };
    for (const PanelCase& row : cases)
    {
        SCOPED_TRACE(row.Name);
        ResourcePanelBed bed(row.Settings);
        bed.Bed.Step(ResourcePanelBed::Settle);
        EXPECT_EQ(bed.Shown(), row.AtStart);
        for (const Change& change : row.Changes)
        {
            bed.Stock->Push(change.Pushed);
            EXPECT_EQ(bed.Shown(), change.AtOnce);
            bed.Bed.Step(ResourcePanelBed::Settle);
            EXPECT_EQ(bed.Shown(), change.Settled);
        }
    }
}

// A slot freed and given to another type while the first type's icon still loads shows the icon of
// the type it shows, however late the other one arrives.
TEST(UIResourcePanelTest, AnIconThatArrivesAfterItsSlotWentToAnotherTypeIsNotShown)
{
    ResourcePanelBed bed({{Food, Materials}, {{1, Pie}, {1, Water}}});
    bed.Bed.Step(ResourcePanelBed::Settle);
    // Every slot is taken: the dust gets the pie's slot, and its icon is slow to come.
    bed.Bed.Faults().OperationFrames = 40;
    bed.Stock->Push(std::vector<Resource>{{-1, Pie}, {1, MagicDust}});
    bed.Bed.Step(5);
    bed.Bed.Faults().OperationFrames = 1;
    bed.Stock->Push(std::vector<Resource>{{-1, MagicDust}, {1, Pie}});
    bed.Bed.Step(ResourcePanelBed::Settle);
    const std::vector<std::string> shown{"pie 1", "water 1", "materials 0", "food 0"};
    EXPECT_EQ(bed.Shown(), shown);
    bed.Bed.Step(40);
    EXPECT_EQ(bed.Shown(), shown);
}

}  // namespace
}  // namespace Quorvane::Testing
