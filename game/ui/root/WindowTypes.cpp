/*
 * Ties the type names used in content to the C++ classes of the root layout and its windows. The
 * strings are the link to stored content, so a name changed here must change there too.
 */
#include "game/ui/root/WindowTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/root/AssetLoadingWindow.h"
#include "game/ui/root/BriefingWindow.h"
#include "game/ui/root/RootLayout.h"
#include "game/ui/root/SimpleDialogueWindow.h"
#include "game/ui/root/UIPreloadingLockWindow.h"

namespace Quorvane::UI
{

void RegisterWindowTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    // Only the layout declares a base type and a content field; the windows below register a name
    // alone.
    RegisterComponent<RootLayout>(types, "UI.RootLayout")
        .Base<Common::ScreenLayout>()
        .Field("Windows", &RootLayout::Windows);
    RegisterComponent<SimpleDialogueWindow>(types, "UI.SimpleDialogueWindow");
    RegisterComponent<AssetLoadingWindow>(types, "UI.AssetLoadingWindow");
    RegisterComponent<BriefingWindow>(types, "UI.BriefingWindow");
    RegisterComponent<UIPreloadingLockWindow>(types, "UI.UIPreloadingLockWindow");
}

}  // namespace Quorvane::UI
