/*
 * Checks how requests for icons, playlists, goal definitions and map records become asset
 * addresses, handles or finished records. Each test builds its own bed, adding data assets or
 * remote rows in memory where the shipped content is not enough. A load gives a task, the bed
 * steps it to its end, and the handle that comes out tells which address was really loaded.
 * Further tests cover how long a handle keeps its asset, and what becomes of unknown addresses,
 * cancelled loads and missing remote rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/scenes/ResourceTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using DataObjects::FromBalancy::ItemType;
using Services::EResourceType;
using Services::RuntimeResourcesService;
using Token = Engine::CancellationToken;

// The type name is enough, because the tests compare only the address and whether an object was
// created.
constexpr const char* Playlist = R"({"$type": "Core.DataAssets.PlaylistAsset"})";
constexpr const char* Ambience = R"({"$type": "Core.DataAssets.AmbientPlaylistAsset"})";

// Playlists lie at the level, location and whole-map depth, so a load that picks the wrong depth
// gives a different address and not merely a missing one.
std::map<std::string, std::string> DataAssets()
{
    return {
        {"Assets/Game/Levels/forest/3/3.goals.asset", R"({"$type": "Core.DataAssets.GoalsInfoAsset"})"},
        {"Assets/Game/Levels/forest/3/PlaylistAsset.asset", Playlist},
        {"Assets/Game/Levels/forest/3/AmbientPlaylistAsset.asset", Ambience},
        {"Assets/Game/Levels/forest/PlaylistAsset.asset", Playlist},
        {"Assets/Game/Levels/forest/AmbientPlaylistAsset.asset", Ambience},
        {"Assets/Game/Levels/MenuPlaylistAsset.asset", Playlist},
        {"Assets/Game/Comicses/PlaylistAsset.asset", Playlist},
    };
}

// The forest row comes second and its levels are unsorted, so taking the first row or sorting the
// numbers would show up in the test. The bed adds the folder prefix to these record names.
std::map<std::string, std::string> RemoteRows()
{
    return {
        {"LevelLists", R"([{"Location": "beach", "List": [9]}, {"Location": "forest", "List": [3, 1, 2]}])"},
        {"LocationsList", R"([{"Locations": ["forest", "beach"]}])"},
    };
}

// Loads through `load` and gives the address of the load behind the handle.
template <class T>
using LoadCall = std::function<Engine::Task<RuntimeResourcesService::Handle<T>>(RuntimeResourcesService&)>;

// Runs one load to its end and gives the address it came from. A load that finds nothing gives
// "none", so the caller's comparison fails with a readable text and the null handle is never
// dereferenced.
template <class T>
std::string LoadedAddress(ResourceBed& bed, const LoadCall<T>& load)
{
    // Await takes the task by non-const reference, so it needs a named variable.
    auto task = load(*bed.Resources);
    const auto handle = bed.Await(task);
    if (handle == nullptr)
    {
        return "none";
    }
    // A static_cast is not checked at run time, so this holds only while the service's handles
    // really are Core::AssetHandle<T> objects.
    const auto& asset = static_cast<const Core::AssetHandle<T>&>(*handle);
    EXPECT_NE(asset.Object(), nullptr);
    return asset.Handle().Address();
}

TEST(RuntimeResourcesTest, EachKindOfAssetLoadsFromItsAddress)
{
    ResourceBed bed(DataAssets(), {});
    const std::string packs = "Assets/Game/Packs/RuntimeResources/";
    struct SpriteCase
    {
        const char* Name;
        LoadCall<Engine::Sprite> Load;
        std::string Address;
    };
    // Item and tap names lose a leading "DEFAULT/" and are lower-cased: "DEFAULT/Coin" becomes
    // coin.png. Shop, tutorial and dialogue names keep their case, as in CoinPack_Small.png. An
    // offer name is lower-cased too but names a folder, so "Spring_Sale" gives
    // spring_sale/icon.png.
    const std::vector<SpriteCase> sprites = {
        {"default item", [](auto& r) { return r.LoadItemIcon("DEFAULT/Coin", Token{}); },
         packs + "ItemIcons/coin.png"},
        {"item", [](auto& r) { return r.LoadItemIcon("Coin", Token{}); }, packs + "ItemIcons/coin.png"},
        {"item type", [](auto& r) { return r.LoadItemIcon(ItemType::TumblaTicket, Token{}); },
         packs + "ItemIcons/tumblaticket.png"},
        {"resource tap", [](auto& r) { return r.LoadResourceTapIcon(EResourceType::MagicDust, Token{}); },
         packs + "Tap/magicdust.png"},
        {"tap", [](auto& r) { return r.LoadTapIcon("DEFAULT/MagicDust", Token{}); },
         packs + "Tap/magicdust.png"},
        {"shop", [](auto& r) { return r.LoadShopIcon("CoinPack_Small", Token{}); },
         packs + "ShopIcons/CoinPack_Small.png"},
        {"tutorial", [](auto& r) { return r.LoadTutorialIcon("Tap_Hint", Token{}); },
         packs + "TutorialIcons/Tap_Hint.png"},
        {"dialogue", [](auto& r) { return r.LoadDialogueIcon("Granny_Happy", Token{}); },
         packs + "DialogueIcons/Granny_Happy.png"},
        {"offer", [](auto& r) { return r.LoadOfferIcon("Spring_Sale", Token{}); },
         "Assets/Game/Offers/Skins/spring_sale/icon.png"},
    };
    for (const SpriteCase& c : sprites)
    {
        EXPECT_EQ(LoadedAddress(bed, c.Load), c.Address) << c.Name;
    }

    // The variable spells out the LoadCall type because the asset type cannot be deduced from a
    // bare lambda.
    const LoadCall<Core::DataAssets::GoalsInfoAsset> goals = [](auto& r)
    { return r.LoadGoalsInfo(Common::LevelReference::From("forest", 3, 12), Token{}); };
    // The level number 3 is used twice, as folder and as file name; the 12 of the reference does
    // not appear in the address.
    EXPECT_EQ(LoadedAddress(bed, goals), "Assets/Game/Levels/forest/3/3.goals.asset");

    struct PlaylistCase
    {
        LoadCall<Core::DataAssets::PlaylistAsset> Load;
        std::string Address;
    };
    // The first case takes its expected address from the service's own function, which is compared
    // with a literal further down, so a mistake in both would still be caught.
    const std::vector<PlaylistCase> playlists = {
        {[](auto& r) { return r.LoadPlaylistAssetForLevel("forest", 3, Token{}); },
         RuntimeResourcesService::GetLevelPlaylistLocation("forest", 3)},
        {[](auto& r) { return r.LoadPlaylistAsset("forest", Token{}); },
         "Assets/Game/Levels/forest/PlaylistAsset.asset"},
        {[](auto& r) { return r.LoadMapPlaylist(Token{}); }, "Assets/Game/Levels/MenuPlaylistAsset.asset"},
        {[](auto& r)
         {
             // The lambda's parameter has a deduced type, so the template keyword is needed to
             // call a member template with explicit arguments.
             return r.template Load<Core::DataAssets::PlaylistAsset>(
                 "Assets/Game/Comicses/PlaylistAsset.asset", Token{});
         },
         "Assets/Game/Comicses/PlaylistAsset.asset"},
    };
    for (const PlaylistCase& c : playlists)
    {
        EXPECT_EQ(LoadedAddress(bed, c.Load), c.Address);
    }
    EXPECT_EQ(RuntimeResourcesService::GetLevelPlaylistLocation("forest", 3),
              "Assets/Game/Levels/forest/3/PlaylistAsset.asset");
    EXPECT_EQ(RuntimeResourcesService::GetLevelAmbientPlaylistLocation("forest", 3),
              "Assets/Game/Levels/forest/3/AmbientPlaylistAsset.asset");
    const LoadCall<Core::DataAssets::AmbientPlaylistAsset> levelAmbience = [](auto& r)
    { return r.LoadAmbientPlaylistAssetForLevel("forest", 3, Token{}); };
    const LoadCall<Core::DataAssets::AmbientPlaylistAsset> ambience = [](auto& r)
    { return r.LoadAmbientPlaylistAsset("forest", Token{}); };
    // The level's ambience and the location's ambience share a file name and differ only in the
    // folder 3.
    EXPECT_EQ(LoadedAddress(bed, levelAmbience), "Assets/Game/Levels/forest/3/AmbientPlaylistAsset.asset");
    EXPECT_EQ(LoadedAddress(bed, ambience), "Assets/Game/Levels/forest/AmbientPlaylistAsset.asset");
}

// The heads-up panel shows every level resource with its own icon.
TEST(RuntimeResourcesTest, EveryLevelResourceHasItsIcon)
{
    // No extra files are given, so each icon must be in the shipped content; a missing one comes
    // back as "none".
    ResourceBed bed({}, {});
    // Walks the enum by number with both ends included, so the values from Food to Potion must
    // follow each other without gaps. A resource added after Potion is not covered until this
    // bound moves.
    for (auto value = static_cast<std::int32_t>(EResourceType::Food);
         value <= static_cast<std::int32_t>(EResourceType::Potion); ++value)
    {
        const auto type = static_cast<EResourceType>(value);
        std::string name = Services::ToString(type);
        // std::tolower is undefined for negative values, hence the unsigned char parameter.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const LoadCall<Engine::Sprite> load = [type](auto& r) { return r.LoadResourceIcon(type, Token{}); };
        EXPECT_EQ(LoadedAddress(bed, load), "Assets/Game/Packs/RuntimeResources/ItemIcons/" + name + ".png");
    }
}

TEST(RuntimeResourcesTest, EachHandleHoldsItsOwnLoadUntilDisposed)
{
    ResourceBed bed({}, {});
    const std::string coin = "Assets/Game/Packs/RuntimeResources/ItemIcons/coin.png";
    auto first = bed.Resources->LoadItemIcon("Coin", Token{});
    // The name "Coin" and the enum value lead to the same address, so both loads count on one
    // asset.
    auto second = bed.Resources->LoadItemIcon(ItemType::Coin, Token{});
    const auto a = bed.Await(first);
    const auto b = bed.Await(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two handles make a count of 2: the second load adds its own hold and does not share the
    // first one's.
    EXPECT_EQ(bed.Assets->ReferenceCount(coin), 2);
    a->Dispose();
    b->Dispose();
    // Each Dispose gives back one hold; after the second the count is zero and the asset is
    // unloaded.
    EXPECT_FALSE(bed.Assets->IsLoaded(coin));
}

TEST(RuntimeResourcesTest, AnUnknownAddressLogsOneErrorAndGivesNone)
{
    ResourceBed bed({}, {});
    // Shop names come from remote data: the wrong case, a path out of the folder and an absolute
    // path are all just addresses the catalogue does not know.
    for (const char* icon : {"coinpack_small", "../../../catalogue", "/etc/passwd"})
    {
        // A new capture for each name starts the error count at zero, so exactly one error belongs
        // to this load.
        Engine::ScopedLogCapture log;
        auto task = bed.Resources->LoadShopIcon(icon, Token{});
        // The failure arrives as a null handle. Await would pass an exception on, and the test
        // would then fail.
        EXPECT_EQ(bed.Await(task), nullptr) << icon;
        EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 1) << icon;
        EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, icon)) << icon;
    }

    // The same level playlist address exists in other tests, but only through DataAssets, which
    // this bed was not given.
    auto missing =
        bed.Resources->IsLocationExists("Assets/Game/Levels/forest/3/PlaylistAsset.asset", Token{});
    auto present = bed.Resources->IsLocationExists("Assets/Game/Offers/Skins/spring_sale/icon.png", Token{});
    EXPECT_FALSE(bed.Await(missing));
    EXPECT_TRUE(bed.Await(present));
}

TEST(RuntimeResourcesTest, ACancelledLoadPassesTheCancellationOnUnlogged)
{
    ResourceBed bed({}, {});
    const std::string coin = "Assets/Game/Packs/RuntimeResources/ItemIcons/coin.png";
    Engine::ScopedLogCapture log;
    // The first pass starts with a token that is already cancelled; the second cancels after the
    // load has begun but before any frame has run.
    for (const bool cancelFirst : {true, false})
    {
        Engine::CancellationTokenSource source;
        if (cancelFirst)
        {
            source.Cancel();
        }
        auto task = bed.Resources->LoadItemIcon("Coin", source.Token());
        source.Cancel();
        // Plain steps are used because Await also asks for the result, and here only the status is
        // wanted.
        bed.Step(3);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Status(), Engine::ETaskStatus::Canceled);
        // A cancelled load must not leave a hold on the icon behind.
        EXPECT_FALSE(bed.Assets->IsLoaded(coin));
    }
    // The capture spans both passes, so neither way of cancelling may log an error.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);
}

TEST(RuntimeResourcesTest, MapRecordsAreBuiltFromRemoteData)
{
    ResourceBed bed({}, RemoteRows());
    auto levels = bed.Resources->LoadLevelMapAsset("forest", Token{});
    const Core::DataAssets::LevelMapAsset levelMap = bed.Await(levels);
    EXPECT_EQ(levelMap.Location, "forest");
    // The levels keep the order of the remote row, 3, 1, 2.
    EXPECT_EQ(levelMap.Levels, (std::vector<std::int32_t>{3, 1, 2}));

    auto locations = bed.Resources->LoadLocationMapAsset(Token{});
    EXPECT_EQ(bed.Await(locations).MapReferences,
              (std::vector<Common::MapReference>{Common::MapReference::From("forest"),
                                                 Common::MapReference::From("beach")}));

    auto unknown = bed.Resources->LoadLevelMapAsset("desert", Token{});
    // There is no row for desert. The error is stored in the task and comes out when the result is
    // taken, not from the load call above.
    EXPECT_THROW(bed.Await(unknown), Engine::InvalidOperationException);
}

TEST(RuntimeResourcesTest, WithoutALocationListTheLocationMapFails)
{
    // The remote data holds only the version record that the bed always adds, so the list of
    // locations is absent.
    ResourceBed bed({}, {});
    auto locations = bed.Resources->LoadLocationMapAsset(Token{});
    EXPECT_THROW(bed.Await(locations), Engine::InvalidOperationException);
}

// A level's goal kinds pair its icons and counts by index, up to the shorter list.
TEST(RuntimeResourcesTest, ALevelsGoalsRecordOfThreeIconsAndTwoCountsHoldsTwoGoalKinds)
{
    const std::string packs = "Assets/Game/Packs/RuntimeResources/";
    // The JSON is joined from raw strings so that the icon folder can be put into each asset
    // reference.
    ResourceBed bed({{"Assets/Game/Levels/forest/3/3.goals.asset",
                      R"({"$type": "Core.DataAssets.GoalsInfoAsset", "Sprites": [
                          {"$asset": ")" +
                          packs + R"(ItemIcons/coin.png"},
                          {"$asset": ")" +
                          packs + R"(Tap/magicdust.png"},
                          {"$asset": ")" +
                          packs + R"(ItemIcons/tumblaticket.png"}],
                          "Counts": [4, 2]})"}},
                    {});
    auto load = bed.Resources->LoadGoalsInfo(Common::LevelReference::From("forest", 3, 12), Token{});
    const auto handle = bed.Await(load);
    ASSERT_NE(handle, nullptr);
    const auto goals = handle->Object();
    ASSERT_NE(goals, nullptr);
    // The record keeps all three icons; only the pairing below shortens the list.
    EXPECT_EQ(goals->Sprites.size(), 3u);
    const auto kinds = goals->GetGoalKinds();
    // An assertion, since the next lines index both elements. Three icons and two counts give two
    // pairs: coin with 4 and magicdust with 2, while tumblaticket has no count and drops out.
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].Sprite.Address(), packs + "ItemIcons/coin.png");
    // The icon is already there with the record; the test does not load it separately.
    EXPECT_NE(kinds[0].Sprite.Get(), nullptr);
    EXPECT_EQ(kinds[0].Count, 4);
    EXPECT_EQ(kinds[1].Sprite.Address(), packs + "Tap/magicdust.png");
    EXPECT_EQ(kinds[1].Count, 2);
}

}  // namespace
}  // namespace Quorvane::Testing
