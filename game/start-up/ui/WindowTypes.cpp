/*
 * Ties the window components, the root layout and the frame rate counter to the names content uses
 * for them, and binds the fields content may fill in.
 */
#include "game/start-up/ui/WindowTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "game/start-up/ui/AssetLoadingWindow.h"
#include "game/start-up/ui/FrameRateCounter.h"
#include "game/start-up/ui/RootLayout.h"
#include "game/start-up/ui/ScreenLayout.h"
#include "game/start-up/ui/SimpleDialogueWindow.h"
#include "game/start-up/ui/UIPreloadingLockWindow.h"

namespace Quorvane::UI
{

void RegisterWindowTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    // Base links RootLayout to ScreenLayout, which RegisterWidgetTypes registers under its own
    // name, so only the field RootLayout adds is listed here.
    RegisterComponent<RootLayout>(types, "Quorvane.UI.RootLayout")
        .Base<Common::ScreenLayout>()
        .Field("Windows", &RootLayout::Windows);
    RegisterComponent<SimpleDialogueWindow>(types, "Quorvane.UI.SimpleDialogueWindow");
    RegisterComponent<AssetLoadingWindow>(types, "Quorvane.UI.AssetLoadingWindow");
    RegisterComponent<UIPreloadingLockWindow>(types, "Quorvane.UI.UIPreloadingLockWindow");
    RegisterComponent<FrameRateCounter>(types, "Quorvane.UI.FrameRateCounter")
        .Field("UpdateInterval", &FrameRateCounter::UpdateInterval);
}

}  // namespace Quorvane::UI
