#pragma once

#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/common/ScreenLayout.h"

namespace Quorvane::UI::CoreGame
{

// The canvas layout of a core level: one per level scene, at the root of the level's interface,
// living with the scene. The level's window manager opens the templates of Windows under its child
// "windows"; the interface services find their views among its descendants by name ("time-pb",
// "start-overlay", ...); InGameInterface lists the heads-up objects that vanish when the level is
// won. Main thread only.
class GameLayout final : public Common::ScreenLayout
{
public:
    // Registers the first GameLayout of the loaded scenes (inactive ones included), found when the
    // scope is built, as a singleton of the scope, as itself. The build fails when the scenes have
    // none.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Activates (true) or deactivates (false) every object of InGameInterface, in list order,
    // whatever its own flag was; an entry whose object is gone is passed over.
    void ToggleInGameInterface(bool isActive);

    // The authored window templates in order, empty references left out.
    std::vector<TemplatePtr> GetWindowTemplates() const { return PresentTemplates(Windows); }

    // The level window templates, in the order the window manager looks through them.
    std::vector<TemplateRef> Windows;
    // The heads-up objects ToggleInGameInterface switches.
    std::vector<Engine::Ref<Engine::SceneObject>> InGameInterface;
};

}  // namespace Quorvane::UI::CoreGame
