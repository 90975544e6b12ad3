#include "game/ui/level/LevelInterfaceTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/EHintType.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "game/ui/level/UITaskMarkerService.h"
#include "game/ui/level/VictoryWindow.h"

namespace Quorvane::UI::CoreGame
{

void RegisterLevelInterfaceTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    RegisterComponent<GameLayout>(types, "UI.CoreGame.GameLayout")
        .Base<Common::ScreenLayout>()
        .Field("Windows", &GameLayout::Windows)
        .Field("InGameInterface", &GameLayout::InGameInterface);
    RegisterComponent<VictoryWindow>(types, "UI.CoreGame.VictoryWindow");
    RegisterComponent<ExtraTimeWindow>(types, "UI.CoreGame.ExtraTimeWindow");
    RegisterComponent<LostLifeWindow>(types, "UI.CoreGame.LostLifeWindow");
    RegisterComponent<PauseWindow>(types, "UI.CoreGame.PauseWindow");
    RegisterComponent<ApplyBoosterWindow>(types, "UI.CoreGame.ApplyBoosterWindow");

    Engine::Data::TypeRegistry& registry = types.Registry();
    registry.RegisterEnum<UIOutlineService::EOutlineType>("UI.CoreGame.UIOutlineService.EOutlineType",
                                                          {{UIOutlineService::EOutlineType::Small, "Small"},
                                                           {UIOutlineService::EOutlineType::Normal, "Normal"},
                                                           {UIOutlineService::EOutlineType::Large, "Large"}});
    registry.Register<UIOutlineService::OutlineSettings>("UI.CoreGame.UIOutlineService.OutlineSettings")
        .Field("Position", &UIOutlineService::OutlineSettings::Position)
        .Field("Scale", &UIOutlineService::OutlineSettings::Scale)
        .Field("OutlineType", &UIOutlineService::OutlineSettings::OutlineType);
    registry
        .Register<UITaskMarkerService::TaskMarkerSettings>(
            "UI.CoreGame.UITaskMarkerService.TaskMarkerSettings")
        .Field("Position", &UITaskMarkerService::TaskMarkerSettings::Position);
    registry.RegisterEnum<EHintType>("UI.CoreGame.EHintType", {{EHintType::None, "None"},
                                                               {EHintType::Standard, "Standard"},
                                                               {EHintType::PathError, "PathError"},
                                                               {EHintType::NoResources, "NoResources"},
                                                               {EHintType::Secret, "Secret"}});
    registry.RegisterEnum<UIProgressBarService::EProgressBarType>(
        "UI.CoreGame.UIProgressBarService.EProgressBarType",
        {{UIProgressBarService::EProgressBarType::Round, "Round"},
         {UIProgressBarService::EProgressBarType::Horizontal, "Horizontal"},
         {UIProgressBarService::EProgressBarType::Tapable, "Tapable"}});
}

}  // namespace Quorvane::UI::CoreGame
