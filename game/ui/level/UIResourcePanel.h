#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "game/level/EResourceType.h"
#include "game/level/ResourceService.h"
#include "game/scenes/RuntimeResourcesService.h"
#include "game/ui/level/GameLayout.h"
#include "game/ui/level/UIIconAndTextSlotController.h"

namespace Quorvane::UI::CoreGame
{

// The resource panel of the heads-up display: the level's stock, one slot per shown resource type
// with its icon and count, over the layout's "resource-slot" views (depth-first from the layout's
// object, inactive ones included); a slot whose view is inactive is free. At the start every type
// of the stock gets a slot, whatever its count. Afterwards the types the level always displays
// keep theirs, any other type is shown while its count is not 0 and appears once it rises above 0
// and a slot is free; a newly shown type is laid out first. Every change of the stock animates
// every shown count. Slot views are reused, never made. One instance per level scope, after the
// stock; main thread only.
class UIResourcePanel final : public Core::CoreObject
{
public:
    static constexpr const char* SlotName = "resource-slot";

    using Dependencies =
        Engine::DI::Deps<GameLayout, Services::ResourceService, Services::RuntimeResourcesService>;

    // Builds a slot over each "resource-slot" view. Throws InvalidOperationException for a view that
    // cannot be a slot.
    UIResourcePanel(std::shared_ptr<GameLayout> layout,
                    std::shared_ptr<Services::ResourceService> resourceManager,
                    std::shared_ptr<Services::RuntimeResourcesService> runtimeResourcesService);

    // A singleton of the level scope, as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Fills the slots, then follows the stock's changes until disposal.
    void Initialize() override;
    // The first filling: a slot for each type of the stock in ascending order, the spare slots freed.
    void InitSlots();
    // After a change of the stock: frees the slots of types no longer shown and gives the types
    // that rose above 0 the first free slots, in ascending order; a type that finds none stays
    // without one until a later change.
    void RefreshSlots();
    // Binds `slot` to `type`: shown first among its siblings with the type's count at once, and the
    // type's icon once it has loaded (hidden until then; a failed load leaves it hidden). A load that
    // arrives when the slot shows another type, or after disposal, shows nothing.
    void SetDisplayingResource(UIIconAndTextSlotController& slot, Services::EResourceType type);
    // Hides the slot's view and unbinds its type, if it has one.
    void DisableSlot(UIIconAndTextSlotController& slot);
    // Punches the slot of `type` when the type is shown.
    void PunchResource(Services::EResourceType type);

private:
    void HandleChanged();
    Engine::Task<void> ShowIcon(UIIconAndTextSlotController& slot, Services::EResourceType type,
                                Engine::CancellationToken token);
    bool IsBoundTo(const UIIconAndTextSlotController& slot, Services::EResourceType type) const;
    UIIconAndTextSlotController* FindFreeSlot() const;

    std::map<Services::EResourceType, UIIconAndTextSlotController*> _resourceTypeToSlot;
    std::shared_ptr<Services::ResourceService> _resourceManager;
    std::shared_ptr<Services::RuntimeResourcesService> _runtimeResourcesService;
    std::vector<std::unique_ptr<UIIconAndTextSlotController>> _slots;
};

}  // namespace Quorvane::UI::CoreGame
