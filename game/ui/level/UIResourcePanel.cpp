/*
 * Mirrors the stock into a fixed set of slots. The map from type to slot records what is shown,
 * while a view's active flag marks its slot as taken; SetDisplayingResource and DisableSlot change
 * both together. Each change signal first animates the bound slots, then frees the emptied ones
 * and binds newly stocked types. Icons load asynchronously and are checked against the map on
 * arrival.
 */
#include "game/ui/level/UIResourcePanel.h"

#include <utility>

namespace Quorvane::UI::CoreGame
{

using Services::EResourceType;

// The layout is only read here to find the views. The map later points at the slots owned by
// _slots, which is not changed after construction.
UIResourcePanel::UIResourcePanel(std::shared_ptr<GameLayout> layout,
                                 std::shared_ptr<Services::ResourceService> resourceManager,
                                 std::shared_ptr<Services::RuntimeResourcesService> runtimeResourcesService)
    : _resourceManager(std::move(resourceManager))
    , _runtimeResourcesService(std::move(runtimeResourcesService))
    , _slots(UIIconAndTextSlotController::CreateAll<UIIconAndTextSlotController>(layout->GetSceneObject(),
                                                                                 SlotName))
{
}

void UIResourcePanel::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<UIResourcePanel>().AsSelf();
}

void UIResourcePanel::Initialize()
{
    CoreObject::Initialize();
    // Filled before subscribing, so the first change signal already finds the slots bound.
    InitSlots();
    RegisterDisposable(
        _resourceManager->OnChanged().Subscribe([this](const Engine::Unit&) { HandleChanged(); }));
}

// Pairs types and slots by index: with 3 types and 5 slots, slots 0 to 2 are bound and 3 and 4
// disabled. Spare slots are disabled explicitly because a view left active would count as taken.
// Each binding moves its view to the front, so sibling views end up with the last type first.
void UIResourcePanel::InitSlots()
{
    const std::vector<EResourceType> usedTypes = _resourceManager->GetUsedTypes();
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        if (i < usedTypes.size())
        {
            SetDisplayingResource(*_slots[i], usedTypes[i]);
        }
        else
        {
            DisableSlot(*_slots[i]);
        }
    }
}

void UIResourcePanel::RefreshSlots()
{
    std::vector<EResourceType> newTypes;
    for (const EResourceType type : _resourceManager->GetUsedTypes())
    {
        // Types that are always displayed are skipped here and in the pass below: they keep the
        // slot InitSlots gave them.
        if (!_resourceManager->ShouldAlwaysDisplayResource(type) && _resourceManager->GetCount(type) > 0)
        {
            newTypes.push_back(type);
        }
    }
    // Collected first because DisableSlot erases from the map being walked.
    std::vector<UIIconAndTextSlotController*> emptied;
    for (const auto& [type, slot] : _resourceTypeToSlot)
    {
        if (!_resourceManager->ShouldAlwaysDisplayResource(type) && _resourceManager->GetCount(type) == 0)
        {
            emptied.push_back(slot);
        }
    }
    // Freed before new types are placed: with every slot taken, a type rising from 0 to 3 can use
    // the slot of one that drops to 0 in the same change.
    for (UIIconAndTextSlotController* slot : emptied)
    {
        DisableSlot(*slot);
    }
    for (const EResourceType type : newTypes)
    {
        if (_resourceTypeToSlot.contains(type))
        {
            continue;
        }
        if (UIIconAndTextSlotController* slot = FindFreeSlot())
        {
            SetDisplayingResource(*slot, type);
        }
    }
}

void UIResourcePanel::SetDisplayingResource(UIIconAndTextSlotController& slot, EResourceType type)
{
    // Marks the slot as taken, so the next FindFreeSlot passes over it.
    slot.SetActive(true);
    if (Engine::SceneObject* view = slot.GetView().Get())
    {
        view->SetAsFirstSibling();
    }
    // Set directly, since an animated count would run from the number of the slot's previous type.
    slot.SetCount(_resourceManager->GetCount(type));
    // Expects a slot with no binding: an entry of another type for the same slot would stay in the
    // map.
    _resourceTypeToSlot[type] = &slot;
    // Bound before the load starts: a load that ends at once still finds the slot showing its type.
    slot.ToggleSprite(false);
    Run([this, &slot, type](Engine::CancellationToken token)
        { return ShowIcon(slot, type, std::move(token)); })
        .Forget();
}

void UIResourcePanel::DisableSlot(UIIconAndTextSlotController& slot)
{
    slot.SetActive(false);
    std::erase_if(_resourceTypeToSlot, [&slot](const auto& entry) { return entry.second == &slot; });
}

void UIResourcePanel::PunchResource(EResourceType type)
{
    if (const auto found = _resourceTypeToSlot.find(type); found != _resourceTypeToSlot.end())
    {
        found->second->Punch();
    }
}

void UIResourcePanel::HandleChanged()
{
    // SetCountAnimated returns early for a count that has not changed, so only the types that
    // moved animate.
    for (const auto& [type, slot] : _resourceTypeToSlot)
    {
        slot->SetCountAnimated(_resourceManager->GetCount(type));
    }
    RefreshSlots();
}

Engine::Task<void> UIResourcePanel::ShowIcon(UIIconAndTextSlotController& slot, EResourceType type,
                                             Engine::CancellationToken token)
{
    const Services::RuntimeResourcesService::SpriteHandle icon =
        co_await _runtimeResourcesService->LoadResourceIcon(type, token);
    if (icon == nullptr)
    {
        co_return;
    }
    // The slot may have been freed and given to another type while the icon loaded.
    if (IsDisposeCancellationRequested() || !IsBoundTo(slot, type))
    {
        // An icon that is not shown is released here, as it never reaches the registration below.
        icon->Dispose();
        co_return;
    }
    RegisterDisposable(icon);
    // Set before the image is enabled, so the previous type's icon does not appear.
    slot.SetSprite(icon->Object());
    slot.ToggleSprite(true);
}

// Checks the pair, not the particular load: if a slot went from one type to another and back, an
// early load still matches, and its icon is the right one.
bool UIResourcePanel::IsBoundTo(const UIIconAndTextSlotController& slot, EResourceType type) const
{
    const auto found = _resourceTypeToSlot.find(type);
    return found != _resourceTypeToSlot.end() && found->second == &slot;
}

UIIconAndTextSlotController* UIResourcePanel::FindFreeSlot() const
{
    for (const auto& slot : _slots)
    {
        if (!slot->GetActive())
        {
            return slot.get();
        }
    }
    return nullptr;
}

}  // namespace Quorvane::UI::CoreGame
