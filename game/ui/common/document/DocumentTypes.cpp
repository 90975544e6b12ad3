/*
 * Makes the document components available to scene and template content under their "UI.Common"
 * names.
 */
#include "game/ui/common/document/DocumentTypes.h"

#include "engine/content/ComponentTypes.h"
#include "engine/content/References.h"
#include "game/ui/common/document/DocumentButtonView.h"
#include "game/ui/common/document/DocumentLocalization.h"
#include "game/ui/common/document/UILayout.h"

namespace Quorvane::UI::Common
{

void RegisterDocumentTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    // These values are private in their classes, so content reads and writes them through getter
    // and setter pairs instead of member pointers.
    RegisterComponent<DocumentLocalization>(types, "UI.Common.DocumentLocalization")
        .Property("StringTable", &DocumentLocalization::GetStringTable, &DocumentLocalization::SetStringTable)
        .Property("Document", &DocumentLocalization::GetDocument, &DocumentLocalization::SetDocument);
    RegisterComponent<DocumentButtonView>(types, "UI.Common.DocumentButtonView")
        .Property("ButtonName", &DocumentButtonView::GetButtonName, &DocumentButtonView::SetButtonName);
    // UILayout has no authored values; it finds its document on its own object.
    RegisterComponent<UILayout>(types, "UI.Common.UILayout");
}

}  // namespace Quorvane::UI::Common
