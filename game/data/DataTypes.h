#pragma once

#include "game/data/DataObjects.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::DataObjects
{

// A list of types, walked at compile time.
template <class... Ts>
struct TypeList
{
};

// Every record type of the remote data in declaration order: the settings store keeps one file per
// type, holding an array of it. The two bases are no record types.
using RecordTypes =
    TypeList<FromBalancy::AdSettings, FromBalancy::AssistSettings, FromBalancy::Booster,
             FromBalancy::BoosterPriceItem, FromBalancy::CoinsEconomy, FromBalancy::EventDescription,
             FromBalancy::EventInfo, FromBalancy::GameplaySettings, FromBalancy::ItemWithAmount,
             FromBalancy::LevelLists, FromBalancy::LevelSettings, FromBalancy::LifeSettings,
             FromBalancy::LocationsList, FromBalancy::OfferDescription, FromBalancy::Price,
             FromBalancy::RateGameSettings, FromBalancy::Reward, FromBalancy::RewardPreset, FromBalancy::Slot,
             FromBalancy::Store, FromBalancy::StoreItem, FromBalancy::StoreItemRef, FromBalancy::StorePage>;

// Registers the record types, their enumerations, the schedule and duration records and the
// bases and concrete types of the conditions that the records carry. Concrete schedule conditions
// and event and offer kinds are registered by the events area, deriving from the bases registered
// here.
void RegisterDataTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::DataObjects
