/*
 * Ties the basic widget components to the names content uses for them, so those strings must stay
 * in step with the content.
 */
#include "game/start-up/ui/WidgetTypes.h"

#include "engine/content/ComponentTypes.h"
#include "game/start-up/ui/ButtonView.h"
#include "game/start-up/ui/ScreenLayout.h"
#include "game/start-up/ui/ValueHolderInt.h"

namespace Quorvane::UI::Common
{

void RegisterWidgetTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    // Value is the only field bound here; the other two types are registered by name alone.
    RegisterComponent<ValueHolderInt>(types, "Quorvane.UI.ValueHolderInt")
        .Field("Value", &ValueHolderInt::Value);
    RegisterComponent<ScreenLayout>(types, "Quorvane.UI.Common.ScreenLayout");
    RegisterComponent<ButtonView>(types, "Quorvane.UI.Common.ButtonView");
}

}  // namespace Quorvane::UI::Common
