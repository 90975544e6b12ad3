/*
 * Makes the frame-rate counter known to the content system by a type name, with its measuring
 * interval as the one authored field.
 */
#include "game/dev-tools/DevToolsTypes.h"

#include "engine/content/ComponentTypes.h"
#include "game/dev-tools/FrameRateCounter.h"

namespace Quorvane::UI
{

void RegisterDevToolsTypes(Engine::Content::ComponentTypes& types)
{
    using Engine::Content::RegisterComponent;
    RegisterComponent<FrameRateCounter>(types, "UI.FrameRateCounter")
        .Field("UpdateInterval", &FrameRateCounter::UpdateInterval);
}

}  // namespace Quorvane::UI
