#pragma once

#include "engine/math/Vector3.h"
#include "game/ui/level/OverlayAssetRefs.h"

namespace Quorvane::UI::CoreGame
{

// The numbered badges over the objects whose tasks wait in the queue, and the error icons over
// objects a tap could not give a task. For now it declares where those appear: the placement that
// every state of an object carries.
class UITaskMarkerService final
{
public:
    // Makes the badges' views.
    class MarkerFactory final
    {
    public:
        // The level layout's record of the badges' look.
        struct Settings
        {
            // The badge's view.
            OverlayTemplateRef Template;
        };
    };

    // Where the task marker, the error icon and the tap bubbles of an object in one state appear.
    struct TaskMarkerSettings
    {
        // For the task marker an offset in the state's own object space; for the error icon and the
        // tap bubbles a world-space offset from the object's position.
        Engine::Vector3 Position;
    };
};

}  // namespace Quorvane::UI::CoreGame
