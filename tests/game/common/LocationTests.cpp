/*
 * Checks the value types that name a place in the game and the service that holds the current one.
 * References turn into save keys, scene paths and display texts; a GameLocation wraps such a
 * reference, or nothing for home, and serves as a hash key; GlobalContextService stores one
 * location and answers questions about it by kind. The last test covers a separate duty of that
 * service, the loading tasks it holds until a tick finds them done. Each test builds its own
 * service, so no state passes between tests, but inside a test a location must be set before it is
 * queried.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/common/GlobalContextService.h"
#include "game/data/ScheduleTypes.h"

namespace Quorvane::Testing
{
namespace
{

using Common::ComicsReference;
using Common::EventSceneReference;
using Common::LevelReference;
using Common::MapReference;
using Common::MetaLevelReference;
using Services::GameLocation;
using Services::GlobalContextService;

TEST(LevelReferenceTest, KeysAddressesTextsAndDisplayNumbers)
{
    // The third argument, 12, takes no part in the save key or the scene path; both come from
    // forest and 3 alone. It shows up in the text as it is and in the display number one higher,
    // as 13.
    const LevelReference level = LevelReference::From("forest", 3, 12);
    EXPECT_EQ(level.GetKeyForSaveData(), "forest/3");
    EXPECT_EQ(level.GetScenePath(), "Assets/Game/Levels/forest/3/3.scene");
    EXPECT_EQ(level.ToString(), "forest/3 => 12");
    EXPECT_EQ(level.DisplayNumber(), 13);
    EXPECT_TRUE(level.IsValid());

    // With 14 in place of 12 the key and the path stay the same, so both levels find the same
    // saved entry, yet neither the references nor the locations built from them are equal.
    // Comparing keys is therefore no substitute for comparing references.
    const LevelReference sameScene = LevelReference::From("forest", 3, 14);
    EXPECT_EQ(sameScene.GetKeyForSaveData(), level.GetKeyForSaveData());
    EXPECT_EQ(sameScene.GetScenePath(), level.GetScenePath());
    EXPECT_FALSE(sameScene.Equals(level));
    EXPECT_NE(GameLocation::Core(sameScene), GameLocation::Core(level));

    // Meta levels use their numbers differently: the first, 2, picks the scene, while the save key
    // carries the second, 0. The display number again counts from one, so 0 is shown as 1.
    const MetaLevelReference meta = MetaLevelReference::From(2, 0);
    EXPECT_EQ(meta.GetKeyForSaveData(), "META/0");
    EXPECT_EQ(meta.GetScenePath(), "Assets/Game/MetaLevels/2/2.scene");
    EXPECT_EQ(meta.ToString(), "META/2 => 0");
    EXPECT_EQ(meta.DisplayNumber(), 1);
    // Zeros are a valid meta level, so the invalid value has to differ from them; a validity check
    // that looked for zeros would refuse this one.
    EXPECT_TRUE(MetaLevelReference::From(0, 0).IsValid());
    EXPECT_FALSE(MetaLevelReference::Invalid().IsValid());
    EXPECT_NE(MetaLevelReference::From(0, 0), MetaLevelReference::Invalid());

    EXPECT_EQ(ComicsReference::From(4).ToString(), "Comics/4");
    EXPECT_EQ(ComicsReference::From(4).GetScenePath(), "Assets/Game/Comicses/4/4.scene");
    EXPECT_FALSE(ComicsReference::Invalid().IsValid());
    EXPECT_EQ(MapReference::From("forest").GetScenePath(), "Assets/Game/Levels/forest/map.scene");
    // This factory returns a pointer, unlike the other references here, which are plain values.
    // The given text goes into the path whole, without the repeated last part seen in 4/4.scene.
    EXPECT_EQ(EventSceneReference::From("autumn/main")->ToString(), "EVENT/autumn/main");
    EXPECT_EQ(EventSceneReference::From("autumn/main")->GetScenePath(),
              "Assets/Game/Events/autumn/main.scene");
    EXPECT_FALSE(EventSceneReference().IsValid());

    // An empty name alone makes a level reference invalid, even when both numbers are usable.
    for (const LevelReference& invalid : {LevelReference::Invalid(), LevelReference::From("", 1, 1)})
    {
        EXPECT_FALSE(invalid.IsValid());
    }
    EXPECT_FALSE(MapReference::Invalid().IsValid());
}

TEST(GameLocationTest, ScenePathsTextsAndHomeRaisingNotImplemented)
{
    // Building a path involves no validity check: the empty name and the zeros of the invalid
    // reference simply land in the text, which gives the double slash. Callers that need a real
    // scene must ask IsValid themselves.
    EXPECT_EQ(GameLocation::Core(LevelReference::Invalid()).TryGetScenePath(),
              "Assets/Game/Levels//0/0.scene");
    EXPECT_EQ(GameLocation::OfMap(MapReference::From("forest")).TryGetScenePath(),
              "Assets/Game/Levels/forest/map.scene");
    EXPECT_EQ(GameLocation::Comics(ComicsReference::From(1), GameLocation::OfHome()).TryGetScenePath(),
              "Assets/Game/Comicses/1/1.scene");
    EXPECT_EQ(GlobalContextService::CoreLevel{LevelReference::From("forest", 3, 12)}.ToString(),
              "CoreLevel (forest/3 => 12)");
    // Home has no scene path, and asking for one throws in spite of the Try in the name, so
    // callers have to single out home first. Asking As for the wrong kind throws too, with a
    // different exception type.
    EXPECT_THROW((void)GameLocation::OfHome().TryGetScenePath(), Engine::NotImplementedException);
    EXPECT_THROW((void)GameLocation::OfHome().As<GlobalContextService::Map>(),
                 Engine::InvalidOperationException);
}

TEST(GameLocationTest, EqualityAndHashingInAnUnorderedMap)
{
    // Both pointers are kept because the lookups below must pass the very same objects to find the
    // event entry again.
    const auto scene = EventSceneReference::From("autumn");
    const auto event = std::make_shared<Services::GameEventInfo>();
    std::unordered_map<GameLocation, int> map;
    // One entry goes in for each of six kinds; a size of 6 then shows that no two of them were
    // taken for equal.
    map[GameLocation::Core(LevelReference::From("forest", 3, 12))] = 1;
    map[GameLocation::Meta(MetaLevelReference::From(2, 0))] = 2;
    map[GameLocation::OfMap(MapReference::From("forest"))] = 3;
    map[GameLocation::OfHome()] = 4;
    map[GameLocation::Event(scene, event)] = 5;
    map[GameLocation::Comics(ComicsReference::From(1), GameLocation::OfMap(MapReference::From("forest")))] =
        6;
    EXPECT_EQ(map.size(), 6u);

    // Found is the value stored under Key, or 0 when the key must be missing. That works because
    // the stored values start at 1.
    struct Case
    {
        GameLocation Key;
        int Found;
    };
    // The misses differ from a stored key in one part only: 13 for 12 in a core level, or home for
    // the map as the second argument of a comics location, which therefore counts in equality. The
    // default-constructed location finds 4, so it equals home.
    const Case cases[] = {
        {GameLocation::Core(LevelReference::From("forest", 3, 12)), 1},
        {GameLocation::Core(LevelReference::From("forest", 3, 13)), 0},
        {GameLocation::Meta(MetaLevelReference::From(2, 0)), 2},
        {GameLocation::Meta(MetaLevelReference::Invalid()), 0},
        {GameLocation::OfMap(MapReference::From("forest")), 3},
        {GameLocation(), 4},
        {GameLocation::Event(scene, event), 5},
        // Event scenes compare by identity: an equal-looking reference is another location.
        {GameLocation::Event(EventSceneReference::From("autumn"), event), 0},
        {GameLocation::Event(scene, std::make_shared<Services::GameEventInfo>()), 0},
        {GameLocation::Comics(ComicsReference::From(1), GameLocation::OfMap(MapReference::From("forest"))),
         6},
        {GameLocation::Comics(ComicsReference::From(1), GameLocation::OfHome()), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Key.KindName() + " expecting " + std::to_string(c.Found));
        const auto found = map.find(c.Key);
        // Reading through find leaves the map alone; the index operator would insert each missing
        // key and alter the map for the cases that follow.
        EXPECT_EQ(found == map.end() ? 0 : found->second, c.Found);
    }
}

TEST(GlobalContextServiceTest, KindSpecificGettersAndTheirErrors)
{
    GlobalContextService context;
    const auto scene = EventSceneReference::From("autumn");
    const auto event = std::make_shared<Services::GameEventInfo>();
    // A null error text means that the getter must succeed for this location; otherwise the text
    // is the exact message expected.
    struct Case
    {
        GameLocation Location;
        const char* LevelError;
        const char* MetaError;
        bool HasCoreLocation;
    };
    // Core and meta locations each satisfy one getter, and the other kinds satisfy neither. A core
    // location exists for the map as well, although the map has no level reference.
    const Case cases[] = {
        {GameLocation::Core(LevelReference::From("forest", 1, 0)), nullptr,
         "CoreLevel has no meta level reference", true},
        {GameLocation::Meta(MetaLevelReference::From(1, 0)), "Meta has no level reference", nullptr, false},
        {GameLocation::OfMap(MapReference::From("forest")), "Map has no level reference",
         "Map has no meta level reference", true},
        {GameLocation::OfHome(), "Home has no level reference", "Home has no meta level reference", false},
        {GameLocation::Event(scene, event), "EventScene has no level reference",
         "Event scene has no meta level reference", false},
        {GameLocation::Comics(ComicsReference::From(1), GameLocation::OfHome()),
         "Comics has no level reference", "Comics scene has no meta level reference", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Location.KindName());
        context.SetLocation(c.Location);
        // Takes the getter as a callable so that one check serves both. A getter that returns when
        // it should throw reaches ADD_FAILURE, which records the failure and lets the remaining
        // checks run.
        const auto expectError = [](auto get, const char* message)
        {
            if (message == nullptr)
            {
                EXPECT_NO_THROW(get());
                return;
            }
            try
            {
                get();
                ADD_FAILURE() << "no error";
            }
            catch (const Engine::InvalidOperationException& error)
            {
                EXPECT_STREQ(error.what(), message);
            }
        };
        expectError([&] { (void)context.GetCurrentLevelReference(); }, c.LevelError);
        expectError([&] { (void)context.GetCurrentMetaLevelReference(); }, c.MetaError);
        // The capture is made afresh in each pass, so the count covers one case only. Where
        // GetCoreLocation has no answer it returns an empty value and logs a single warning
        // instead of throwing.
        Engine::ScopedLogCapture capture;
        EXPECT_EQ(context.GetCoreLocation().has_value(), c.HasCoreLocation);
        EXPECT_EQ(capture->Count(Engine::ELogLevel::Warning, "GetCoreLocation not implemented"),
                  c.HasCoreLocation ? 0 : 1);
    }
    // This relies on the table's order: the last case leaves comics as the current location, and
    // As would throw on any other kind.
    EXPECT_EQ(
        context.GetCurrentLocation().As<GlobalContextService::ComicsScene>().ComicsReference.SceneNumber, 1);
}

TEST(GlobalContextServiceTest, GameplayMarkIsSetByGameplayKindsOnly)
{
    GlobalContextService context;
    EXPECT_TRUE(context.GetCurrentLocation().Is<GlobalContextService::Home>());
    context.SetMap(MapReference::From("forest"));
    context.SetComics(ComicsReference::From(1));
    context.SetHome();
    // Map, comics and home have all been visited by now and none of them set the mark.
    EXPECT_FALSE(context.IsPlayerWasOnGameplayState());
    context.SetMetaLevel(MetaLevelReference::From(1, 0));
    // Going home does not clear the mark, so it tells where the player has been, not where the
    // player is.
    context.SetHome();
    EXPECT_TRUE(context.IsPlayerWasOnGameplayState());
}

TEST(GlobalContextServiceTest, DoneLoadingTasksAreDroppedAtTheNextTick)
{
    GlobalContextService context;
    const auto first = context.CreateAndPushLoadingTask();
    const auto second = context.CreateAndPushLoadingTask();
    // A tick with both tasks pending drops neither.
    context.Tick();
    EXPECT_TRUE(context.IsLoading());

    first->Complete();
    // Completing a task changes nothing by itself; the tick below drops the first one, and the
    // second still keeps the service loading.
    EXPECT_TRUE(context.IsLoading());
    context.Tick();
    EXPECT_TRUE(context.IsLoading());
    second->Complete();
    context.Tick();
    EXPECT_FALSE(context.IsLoading());

    // A task pushed and completed between two ticks still counts as loading until the next one, so
    // even work that ends at once is visible to code that asks in between.
    const auto sameFrame = std::make_shared<Services::LoadingTask>();
    context.PushLoadingTask(sameFrame);
    sameFrame->Complete();
    EXPECT_TRUE(context.IsLoading());
    context.Tick();
    EXPECT_FALSE(context.IsLoading());
}

}  // namespace
}  // namespace Quorvane::Testing
