/*
 * Turns the data records into what their users need: names of items and boosters, event and offer
 * instances built from their descriptions, and whether a shop item is free. A shop item leaves
 * that question to its price when it has one, and the price decides by its type and its items.
 */
#include "game/data/DataObjects.h"

#include "engine/core/Exceptions.h"

namespace Quorvane::DataObjects::FromBalancy
{

std::string ToString(ItemType type)
{
    switch (type)
    {
        case ItemType::Coin:
            return "Coin";
        case ItemType::Star:
            return "Star";
        case ItemType::ResourceDelivery:
            return "ResourceDelivery";
        case ItemType::Speed:
            return "Speed";
        case ItemType::FreezeTime:
            return "FreezeTime";
        case ItemType::TumblaTicket:
            return "TumblaTicket";
        case ItemType::CollectionItem:
            return "CollectionItem";
        case ItemType::SpeedOnLevel:
            return "SpeedOnLevel";
    }
    // Only a number without a member gets here: 8 gives "8".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(BoosterType type)
{
    switch (type)
    {
        case BoosterType::ResourceDelivery:
            return "ResourceDelivery";
        case BoosterType::Speed:
            return "Speed";
        case BoosterType::FreezeTime:
            return "FreezeTime";
        case BoosterType::SpeedOnLevel:
            return "SpeedOnLevel";
    }
    return std::to_string(static_cast<int>(type));
}

std::string ItemWithAmount::ToString() const
{
    // The namespace is needed because inside the class the member ToString hides the free
    // functions. Three stars give "ItemWithAmount[Starx3]".
    return "ItemWithAmount[" + FromBalancy::ToString(ItemType) + "x" + std::to_string(Count) + "]";
}

std::shared_ptr<Services::GameEventInfo> EventDescription::GetEventInfo() const
{
    auto info = std::make_shared<Services::GameEventInfo>();
    info->EventId = EventId;
    info->ScheduleInfo = ScheduleInfo;
    info->DurationInfo = DurationInfo;
    info->EventKind = EventKind;
    return info;
}

std::shared_ptr<Services::GameOfferInfo> OfferDescription::GetOfferInfo() const
{
    auto info = std::make_shared<Services::GameOfferInfo>();
    info->OfferId = OfferId;
    info->ScheduleInfo = ScheduleInfo;
    info->DurationInfo = DurationInfo;
    info->OfferKind = OfferKind;
    info->RunningConditions = RunningConditions;
    return info;
}

bool Price::IsFree() const
{
    switch (Type)
    {
        case PriceType::Hard:
        case PriceType::Ads:
            return false;
        case PriceType::Soft:
            return Items.empty();
    }
    // Outside the switch, so that the compiler can still warn when a new price type has no case. A
    // type number of 3 ends here.
    throw Engine::ArgumentOutOfRangeException("Price type " + std::to_string(static_cast<int>(Type)) +
                                              " is out of range");
}

bool StoreItem::IsFree() const
{
    // The null check comes first, so a missing price is never dereferenced.
    return !Price || Price->IsFree();
}

std::int32_t StoreItem::GetRequiredAdsToWatch() const
{
    // The price's type is not looked at; the number is handed on as the price holds it.
    return Price ? Price->Ads : 0;
}

}  // namespace Quorvane::DataObjects::FromBalancy
