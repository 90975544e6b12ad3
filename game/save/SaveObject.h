#pragma once

#include <cstdint>
#include <string>

#include "engine/data/OrderedMap.h"
#include "game/save/ProgressRecords.h"
#include "game/save/SaveRecords.h"
#include "game/save/SceneData.h"

namespace Engine::Data
{
class TypeRegistry;
}

namespace Quorvane::Common
{

// The whole persistent state of the player, stored under the preferences key "save". One
// instance lives in the save service for the life of the application; every area changes its own
// members in place and then asks the save service to write, keeping no copy.
//
// The members below are the stored document, in stored order, with the values of a new save.
// Reading a stored text fills a new document, so a member an older save lacks keeps its value here.
struct SaveObject
{
    Common::QueuedRewardData QueuedRewardData;
    Common::BoosterData BoosterData;
    Common::DialogueData DialogueData;
    Common::LevelData LevelData;
    Common::LifeData LifeData;
    Common::MetaLevelData MetaLevelData;
    Common::SocialData SocialData;
    Engine::Data::OrderedMap<ItemType, std::int32_t> Inventory;
    Common::OneTimeFlags OneTimeFlags;
    Common::PlayerInfo PlayerInfo;
    Common::SceneData SceneData;
    // Kept and read back as 0; nothing in the game uses it.
    std::int32_t Stars = 0;
    Common::GameSettings GameSettings;
    // The application version that last ran on this save; empty until the first start records it.
    std::string LatestVersion;
    Common::EventsData EventsData;
    Common::OffersData OffersData;
};

// Registers the save document and every record it holds, including the saved event and offer
// instances and their status when no other area registered them. The game's data types
// (DataObjects::RegisterDataTypes) must be registered first: throws InvalidOperationException
// otherwise.
void RegisterSaveTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Quorvane::Common
