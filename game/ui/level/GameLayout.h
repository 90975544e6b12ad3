#pragma once

#include <string_view>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/common/ScreenLayout.h"
#include "game/ui/level/UIArrowService.h"
#include "game/ui/level/UIBlockedPathDrawer.h"
#include "game/ui/level/UIDroppedResourceService.h"
#include "game/ui/level/UIErrorTaskDrawer.h"
#include "game/ui/level/UIFloatingResourceService.h"
#include "game/ui/level/UIHintService.h"
#include "game/ui/level/UIIconOverObjectService.h"
#include "game/ui/level/UIOffscreenIconService.h"
#include "game/ui/level/UIOutlineService.h"
#include "game/ui/level/UIProgressBarService.h"
#include "game/ui/level/UITapObjectService.h"
#include "game/ui/level/UITaskMarkerService.h"

namespace Quorvane::UI::CoreGame
{

// The canvas layout of a core level: one per level scene, at the root of the level's interface,
// living with the scene. The level's window manager opens the templates of Windows under its child
// "windows"; the interface services find their views among its descendants by name ("time-pb",
// "start-overlay", the overlays' containers, ...) and their templates and look in the records
// below; InGameInterface lists the heads-up objects that vanish when the level is won. Its canvas
// is a screen-space one whose world units are pixels, so an overlay placed at a screen point sits
// there. Main thread only.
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

    // The first object named `name` among the layout's object and its descendants (depth-first,
    // inactive ones included): where an overlay kind parents its views. None when there is none.
    Engine::SceneObject* FindDescendant(std::string_view name) const;

    // The authored window templates in order, empty references left out.
    std::vector<TemplatePtr> GetWindowTemplates() const { return PresentTemplates(Windows); }

    // The overlays' records, each read by its service.
    UITapObjectService::TapObjectFactory::Settings UITapObjectServiceSettings;
    UIDroppedResourceService::DroppedResourceFactory::Settings UIDroppedResourceServiceSettings;
    UIProgressBarService::ProgressBarFactory::Settings UIProgressBarServiceSettings;
    UITaskMarkerService::MarkerFactory::Settings UITaskMarkerServiceSettings;
    UIOutlineService::Settings UIOutlineServiceSettings;
    UIErrorTaskDrawer::Settings UIErrorTaskDrawerSettings;
    UIBlockedPathDrawer::Settings UIBlockedPathDrawerSettings;
    UIHintService::Settings UIHintServiceSettings;
    UIArrowService::Settings UIArrowServiceSettings;
    UIOffscreenIconService::Settings UIOffscreenIconServiceSettings;
    UIFloatingResourceService::Settings UIFloatingResourcesSettings;
    UIIconOverObjectService::Settings UIIconOverObjectsSettings;
    // The level window templates, in the order the window manager looks through them.
    std::vector<TemplateRef> Windows;
    // The heads-up objects ToggleInGameInterface switches.
    std::vector<Engine::Ref<Engine::SceneObject>> InGameInterface;
};

}  // namespace Quorvane::UI::CoreGame
