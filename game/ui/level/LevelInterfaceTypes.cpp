#include "game/ui/level/LevelInterfaceTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/level/ApplyBoosterWindow.h"
#include "game/ui/level/ExtraTimeWindow.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/LostLifeWindow.h"
#include "game/ui/level/PauseWindow.h"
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
}

}  // namespace Quorvane::UI::CoreGame
