#pragma once

#include "engine/content/ComponentTypes.h"

namespace Quorvane::UI::Common
{

// Registers the shared canvas widgets for scene and template content.
void RegisterWidgetTypes(Engine::Content::ComponentTypes& types);

}  // namespace Quorvane::UI::Common
