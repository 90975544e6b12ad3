/*
 * Tests the level map service: the order of locations and levels, the next level to play, the
 * opening of locations and meta levels, and its behaviour across reloads, bad data and disposal.
 * The fixture's start routine builds a resource bed from in-memory remote records, then a save
 * service over an empty storage, then the map service on top of both. Tests write progress
 * straight into the live save object and query the service. Queries return tasks, which a test
 * either awaits through the bed or leaves pending while it steps the bed by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentStorage.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "game/common/TypeModule.h"
#include "game/map/LevelMapService.h"
#include "game/save/SaveRecords.h"
#include "tests/game/scenes/ResourceTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Common::LevelReference;
using Common::LocationStatus;
using Common::MapReference;
using Common::MetaLevelReference;
using Services::LevelMapService;
using Token = Engine::CancellationToken;
using Files = std::map<std::string, std::string>;

// A save storage that holds nothing and answers at once, so the document is a fresh one.
class FreshSaveStorage final : public Core::Services::ISaveStorage
{
public:
    // Reports success but drops the text, so whatever a test writes lives only in the save
    // service's own document.
    Engine::Task<bool> Set(std::string) override { return Engine::Task<bool>::FromResult(true); }
    Engine::Task<std::string> Get() override { return Engine::Task<std::string>::FromResult(std::string()); }
    Engine::Task<bool> Has() override { return Engine::Task<bool>::FromResult(false); }
    Engine::Task<void> Backup(std::string) override { return Engine::CompletedTask(); }
};

// The remote data the game ships, record name to text.
Files ShippedRemoteData()
{
    constexpr std::string_view folder = "RemoteSettings/Production/";
    constexpr std::string_view ending = ".json";
    Engine::Assets::ContentFolder content(ContentFolderPath());
    Files files;
    for (const std::string& key : content.ListFiles())
    {
        // Neither string can overlap the other in a matching key, because the folder ends in a
        // slash and the ending holds none, so the length subtraction below cannot go under zero.
        if (key.starts_with(folder) && key.ends_with(ending))
        {
            // Strips folder and extension: "RemoteSettings/Production/LevelLists.json" becomes
            // "LevelLists". The key came from ListFiles, so the file is expected to exist and the
            // result is dereferenced directly.
            files[key.substr(folder.size(), key.size() - folder.size() - ending.size())] =
                *content.ReadFile(key);
        }
    }
    return files;
}

// Locations A = [3, 1, 2] and B = [5, 6].
Files TwoLocations()
{
    // Scene numbers differ from positions, so a test can tell the two apart: scene 3 of A sits at
    // index 0. Across the map A fills indexes 0 to 2 and B fills 3 and 4.
    return {{"LocationsList", R"([{"Locations": ["A", "B"]}])"},
            {"LevelLists", R"([{"Location": "A", "List": [3, 1, 2]}, {"Location": "B", "List": [5, 6]},
                               {"Location": "A", "List": [9]}])"}};
}

constexpr const char* MetaLevelsAddress = "Assets/Game/MetaLevels/MetaLevelMapAsset.asset";

class LevelMapTest : public ::testing::Test
{
protected:
    ~LevelMapTest() override
    {
        // The pointer is null when a test never called Start or dropped the service itself.
        // Disposing here, before the members are destroyed, ends the service while the bed and the
        // save still exist.
        if (_service != nullptr)
        {
            _service->Dispose();
        }
    }

    // The service over `remote` data (and content overlaid with `content`), started as the root
    // scope starts it; `hide` names content the asset system must not find.
    void Start(Files remote, Files content = {}, std::vector<std::string> hide = {})
    {
        // Torn down in reverse order of construction, so Start can run again within one test. This
        // only drops the pointers; a test that restarts calls Dispose on the old service first.
        _service.reset();
        _save.reset();
        _bed.reset();
        _bed = std::make_unique<ResourceBed>(std::move(content), std::move(remote));
        for (std::string& address : hide)
        {
            // Faults are planted before the service is created, so its first load already misses
            // these addresses.
            _bed->Assets->Faults().MissingAddresses.insert(std::move(address));
        }
        // Both sets of types are registered before the save service receives the registry and
        // initializes.
        auto registry = std::make_shared<Engine::Data::TypeRegistry>(Common::TypeModuleName);
        RegisterGameTypes(*registry);
        Common::RegisterSaveTypes(*registry);
        _save = std::make_shared<Services::GameSaveService>(std::make_shared<FreshSaveStorage>(), registry);
        _save->Initialize();
        _service = std::make_shared<LevelMapService>(_save, _bed->Resources, _bed->Remote);
        // Start does not wait for loading to finish, so a query made right after it is still
        // pending.
        _service->Initialize();
    }

    // Hands on the bed's exact return type, which may be a reference into the task, so the
    // caller's named task has to outlive the result.
    template <class T>
    decltype(auto) Await(Engine::Task<T>& task)
    {
        return _bed->Await(task);
    }
    // By value: the task, and the result it holds, end here.
    template <class T>
    T Await(Engine::Task<T>&& task)
    {
        // The local name gives the bed an lvalue to wait on, and returning T by value brings the
        // result out before that local dies.
        Engine::Task<T> running = std::move(task);
        return _bed->Await(running);
    }

    // Returns a reference to the live document, so a change made through it is seen by the next
    // query without any save step.
    Common::SaveObject& Save() { return _save->GetSaveObjectSync(); }
    // Every win is recorded with index 0, whatever the real position. Progress is matched by
    // location and scene number, so this is enough for the queries; the wins also count towards
    // meta level thresholds.
    void Pass(const std::string& location, std::initializer_list<std::int32_t> scenes)
    {
        for (const std::int32_t scene : scenes)
        {
            Save().LevelData.LevelWon(LevelReference::From(location, scene, 0), 10, 3, false);
        }
    }

    // Declaration order matters: members are destroyed in reverse, so the service goes first and
    // the bed it draws on goes last.
    std::unique_ptr<ResourceBed> _bed;
    std::shared_ptr<Services::GameSaveService> _save;
    std::shared_ptr<LevelMapService> _service;
};

TEST_F(LevelMapTest, TheShippedForestIsTheWholeMapOnAFreshSave)
{
    Start(ShippedRemoteData());
    // Asked before the bed has moved at all, so the query must wait for loading and then answer,
    // not fail or return an empty location.
    auto early = _service->GetNextLocation(Token{});
    EXPECT_FALSE(early.IsCompleted());
    EXPECT_EQ(Await(early), MapReference::From("forest"));

    const auto forest = Await(_service->GetLevelMapAsset("forest", Token{}));
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->GetStartIndex(), 0);
    EXPECT_EQ(forest->LevelReferences(), (std::vector<LevelReference>{LevelReference::From("forest", 1, 0),
                                                                      LevelReference::From("forest", 2, 1),
                                                                      LevelReference::From("forest", 3, 2)}));
    // Names are matched by case, and an unknown one gives null rather than an exception.
    EXPECT_EQ(Await(_service->GetLevelMapAsset("Forest", Token{})), nullptr);

    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("forest", 1, 0));
    // Given a level, the query follows map order from it; without one, as above, it follows saved
    // progress.
    EXPECT_EQ(Await(_service->GetNextLevel(LevelReference::From("forest", 1, 0), Token{})),
              LevelReference::From("forest", 2, 1));
    EXPECT_FALSE(Await(_service->GetNextLevel(LevelReference::From("forest", 3, 2), Token{})).IsValid());

    // The shipped meta level opens after the third core level.
    Pass("forest", {1, 2});
    EXPECT_FALSE(Await(_service->GetAvailableMetaLevel(Token{})).IsValid());
    Pass("forest", {3});
    EXPECT_EQ(Await(_service->GetAvailableMetaLevel(Token{})), MetaLevelReference::From(1, 0));

    // Everything passed and finished, with one location: nothing is left to play.
    Save().LevelData.SetLocationStatus("forest", LocationStatus::Finished);
    // With no Opened location the service falls back to the first one. Its levels are all passed
    // and no location follows, so the next level is invalid.
    EXPECT_EQ(Await(_service->GetNextLocation(Token{})), MapReference::From("forest"));
    EXPECT_FALSE(Await(_service->GetNextLevel(Token{})).IsValid());
}

TEST_F(LevelMapTest, LevelNumbersRunOnAcrossLocationsInMapOrder)
{
    Start(TwoLocations());
    const auto a = Await(_service->GetLevelMapAsset("A", Token{}));
    const auto b = Await(_service->GetLevelMapAsset("B", Token{}));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The first level list of a location counts; A's second row is ignored.
    EXPECT_EQ(a->Levels, (std::vector<std::int32_t>{3, 1, 2}));
    // The start index is the number of levels in the locations before, here the three of A.
    EXPECT_EQ(b->GetStartIndex(), 3);
    const LevelReference firstOfB = b->GetReferenceForIndex(0);
    EXPECT_EQ(firstOfB, LevelReference::From("B", 5, 3));
    // The display number is the map-wide index plus one, so scene 5 at index 3 shows as 4.
    EXPECT_EQ(firstOfB.DisplayNumber(), 4);
    EXPECT_EQ(b->GetReferenceForIndex(1).DisplayNumber(), 5);
    EXPECT_FALSE(b->GetReferenceForIndex(2).IsValid());
    EXPECT_FALSE(b->GetReferenceForIndex(-1).IsValid());
    // GetIndex searches the list for the scene number alone: in [3, 1, 2] scene 2 is at 2. The
    // reference's location is not compared, so B's scene 1 is found in A at 1, and a missing scene
    // gives -1.
    EXPECT_EQ(a->GetIndex(LevelReference::From("A", 2, 0)), 2);
    EXPECT_EQ(a->GetIndex(LevelReference::From("B", 1, 0)), 1);
    EXPECT_EQ(a->GetIndex(LevelReference::From("A", 7, 0)), -1);

    struct Case
    {
        LevelReference Level;
        LevelReference Next;
    };
    // The position comes from the scene number, not from the index in the reference. In the last
    // row scene 7 carries index 0; going by that index would give A's scene 1 instead of the first
    // level of B.
    const Case cases[] = {
        {LevelReference::From("A", 3, 0), LevelReference::From("A", 1, 1)},
        {LevelReference::From("A", 2, 2), LevelReference::From("B", 5, 3)},
        {LevelReference::From("B", 5, 3), LevelReference::From("B", 6, 4)},
        {LevelReference::From("B", 6, 4), LevelReference::Invalid()},
        // A scene number the location does not hold counts as its last level.
        {LevelReference::From("A", 7, 0), LevelReference::From("B", 5, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Level.ToString());
        EXPECT_EQ(Await(_service->GetNextLevel(c.Level, Token{})), c.Next);
    }
    // An unknown location throws, unlike the end of the map, which yields an invalid reference.
    EXPECT_THROW(Await(_service->GetNextLevel(LevelReference::From("C", 1, 0), Token{})),
                 Engine::ArgumentException);
}

TEST_F(LevelMapTest, TheNextLevelFollowsTheSavedProgress)
{
    Start(TwoLocations());
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("A", 3, 0));

    Pass("A", {3, 2});
    // The first unpassed level in list order is chosen, not the one after the latest win: scenes 3
    // and 2 are passed, so the gap at scene 1, index 1, comes next.
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("A", 1, 1));

    // All of A passed: the first level of the location after it, passed or not.
    Pass("A", {1});
    Pass("B", {5});
    Save().LevelData.SetLocationStatus("A", LocationStatus::Opened);
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("B", 5, 3));

    // The first Opened location leads, wherever it is on the map.
    Save().LevelData.SetLocationStatus("A", LocationStatus::Finished);
    Save().LevelData.SetLocationStatus("B", LocationStatus::Opened);
    EXPECT_EQ(Await(_service->GetNextLocation(Token{})), MapReference::From("B"));
    // Now that B itself leads, its own wins count: scene 5 is passed, so scene 6 at index 4 is
    // next.
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("B", 6, 4));

    // None Opened: back to the first location, whose levels are all passed.
    Save().LevelData.SetLocationStatus("B", LocationStatus::Finished);
    EXPECT_EQ(Await(_service->GetNextLocation(Token{})), MapReference::From("A"));
    // Leaving A for the following location does not look at wins there, so B's scene 5 is returned
    // although it is passed and B is Finished.
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("B", 5, 3));
}

TEST_F(LevelMapTest, RefreshingOpensOnlyTheLocationRightAfterAFinishedOne)
{
    Start(
        {{"LocationsList", R"([{"Locations": ["A", "B", "C"]}])"},
         {"LevelLists",
          R"([{"Location": "A", "List": [1]}, {"Location": "B", "List": [1]}, {"Location": "C", "List": [1]}])"}});
    // These letters are statuses, while the quoted "C" is a location.
    constexpr LocationStatus C = LocationStatus::Closed;
    constexpr LocationStatus O = LocationStatus::Opened;
    constexpr LocationStatus F = LocationStatus::Finished;
    struct Case
    {
        std::vector<LocationStatus> Before;
        std::vector<LocationStatus> After;
    };
    // Each row lists A, B, C before and after. In the first, B opens but C stays closed, since a
    // newly Opened location does not open the next. Nothing opens backwards, an all-closed map
    // stays closed, and a status already Opened or Finished is kept.
    const Case cases[] = {
        {{F, C, C}, {F, O, C}}, {{C, F, C}, {C, F, O}}, {{C, C, C}, {C, C, C}},
        {{F, F, C}, {F, F, O}}, {{O, C, C}, {O, C, C}}, {{F, O, F}, {F, O, F}},
    };
    const std::string names[] = {"A", "B", "C"};
    for (const Case& c : cases)
    {
        // Clears the records of the previous row, which share the same save.
        Save().LevelData.LocationData.Clear();
        for (std::size_t i = 0; i < 3; ++i)
        {
            // A closed location gets no record at all, so the rows also check that a missing
            // record reads as Closed.
            if (c.Before[i] != C)
            {
                Save().LevelData.SetLocationStatus(names[i], c.Before[i]);
            }
        }
        Await(_service->RefreshLocationStatuses(Token{}));
        std::vector<LocationStatus> after;
        for (const std::string& name : names)
        {
            after.push_back(Save().LevelData.GetLocationStatus(name));
        }
        EXPECT_EQ(after, c.After) << "case starting " << static_cast<int>(c.Before[0])
                                  << static_cast<int>(c.Before[1]) << static_cast<int>(c.Before[2]);
    }
}

TEST_F(LevelMapTest, MetaLevelsOpenInOrderEachAfterItsThreshold)
{
    // The overlay replaces the meta level asset with two entries: level 4 needs 3 core wins and
    // level 7 needs 10.
    Start(TwoLocations(), {{MetaLevelsAddress, R"({"$type": "Core.DataAssets.MetaLevelMapAsset",
        "Levels": [{"Level": 4, "RequireCoreLevel": 3}, {"Level": 7, "RequireCoreLevel": 10}]})"}});
    struct Case
    {
        std::int32_t MetaWon;
        std::int32_t CoreWon;
        MetaLevelReference Available;
    };
    // The number of meta wins is the index of the entry to offer, and its threshold is inclusive:
    // with one meta win, 9 core wins give nothing and 10 give level 7. Surplus core wins never
    // skip an entry. A count past the end, or negative, gives an invalid reference.
    const Case cases[] = {
        {0, 2, MetaLevelReference::Invalid()},   {0, 3, MetaLevelReference::From(4, 0)},
        {1, 9, MetaLevelReference::Invalid()},   {1, 10, MetaLevelReference::From(7, 1)},
        {1, 40, MetaLevelReference::From(7, 1)}, {2, 40, MetaLevelReference::Invalid()},
        {-1, 40, MetaLevelReference::Invalid()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.MetaWon << " meta, " << c.CoreWon << " core");
        // The counters are set directly, so no single wins have to be recorded to reach a
        // threshold.
        Save().MetaLevelData.PassedLevelCount = c.MetaWon;
        Save().LevelData.PassedLevelCount = c.CoreWon;
        const MetaLevelReference available = Await(_service->GetAvailableMetaLevel(Token{}));
        EXPECT_EQ(available, c.Available);
        if (c.MetaWon == 1 && c.Available.IsValid())
        {
            // The display number follows the entry's index 1, not its level number 7.
            EXPECT_EQ(available.DisplayNumber(), 2);
        }
    }
}

// One A/B test whose second cohort reorders the map; switching it reloads the remote data.
Files WithMapTest(Files files, std::string cohortLocations, std::string cohortLevels)
{
    // These cohort ids are unrelated to the locations A and B. Cohort A has no records of its own,
    // so the plain ones serve it.
    files["ABTest"] = R"([{"Name": "Map", "OverridenTypes": ["LocationsList", "LevelLists"],
        "Cohorts": [{"Id": "A", "Percent": 1}, {"Id": "B", "Percent": 1}]}])";
    // A cohort's replacement record is named by record, test and cohort id, joined with
    // underscores.
    files["LocationsList_Map_B"] = std::move(cohortLocations);
    files["LevelLists_Map_B"] = std::move(cohortLevels);
    return files;
}

TEST_F(LevelMapTest, QueriesDuringAReloadWaitForTheNewOrders)
{
    Start(WithMapTest(TwoLocations(), R"([{"Locations": ["B", "A"]}])",
                      R"([{"Location": "A", "List": [3, 1, 2]}, {"Location": "B", "List": [5, 6]}])"));
    EXPECT_EQ(Await(_service->GetNextLevel(Token{})), LevelReference::From("A", 3, 0));
    int reloads = 0;
    // Subscribed once the first load is over, so the counter sees only the later reload.
    auto subscription = _service->OnReload.AsObservable().Subscribe([&](Engine::Unit) { ++reloads; });
    Engine::ScopedLogCapture log;

    auto apply = _bed->Remote->GetCohortToggles().at(0).Apply("B");
    // The end of this task means the remote data was switched, not that the map has been rebuilt;
    // the checks below rely on that gap.
    Await(apply);
    ASSERT_TRUE(log->Contains(Engine::ELogLevel::Info, "RELOAD REMOTE SETTINGS"));
    auto during = _service->GetNextLevel(Token{});
    _bed->Step(1);
    EXPECT_EQ(reloads, 0);
    // The query must not answer from the old order, which would still give A's scene 3.
    EXPECT_FALSE(during.IsCompleted());
    // The new order renumbers the levels; their saved records are kept.
    EXPECT_EQ(Await(during), LevelReference::From("B", 5, 0));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Info, "First location is: B"));
    // B's two levels now come first, so A starts at 2 instead of 0.
    EXPECT_EQ(Await(_service->GetLevelMapAsset("A", Token{}))->GetStartIndex(), 2);
    subscription->Dispose();
}

TEST_F(LevelMapTest, DataThatMakesNoOrderFailsTheQueriesInsteadOfKeepingThemWaiting)
{
    const Files twoLevels = {{"LevelLists", R"([{"Location": "A", "List": [1]}])"}};
    struct Case
    {
        const char* Name;
        Files Remote;
        std::vector<std::string> Hidden;
    };
    const Case cases[] = {
        {"no location list", twoLevels, {}},
        {"an empty location list", {{"LocationsList", R"([{"Locations": []}])"}, *twoLevels.begin()}, {}},
        {"a location without levels",
         {{"LocationsList", R"([{"Locations": ["A", "C"]}])"}, *twoLevels.begin()},
         {}},
        {"no meta levels", TwoLocations(), {MetaLevelsAddress}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Opened before Start, so errors logged during loading are caught, and anew for each row,
        // so the count belongs to that row alone.
        Engine::ScopedLogCapture log;
        Start(c.Remote, {}, c.Hidden);
        auto next = _service->GetNextLevel(Token{});
        auto location = _service->GetNextLocation(Token{});
        // Both queries were issued while loading was pending, so this shows that a failed load
        // wakes its waiters with an exception.
        EXPECT_THROW(Await(next), Engine::InvalidOperationException);
        EXPECT_THROW(Await(location), Engine::InvalidOperationException);
        EXPECT_GE(log->Count(Engine::ELogLevel::Error), 1);
        // Disposed while its bed is still alive, because the next Start only drops pointers. The
        // reset leaves null for the fixture's destructor.
        _service->Dispose();
        _service.reset();
    }
}

TEST_F(LevelMapTest, AReloadWithGoodDataMakesAFailedMapAnswer)
{
    // C is on the map but has no levels, so the plain records cannot form an order. The cohort's
    // records keep the same locations and add the missing list.
    const Files broken = {{"LocationsList", R"([{"Locations": ["A", "C"]}])"},
                          {"LevelLists", R"([{"Location": "A", "List": [1]}])"}};
    Start(WithMapTest(broken, R"([{"Locations": ["A", "C"]}])",
                      R"([{"Location": "A", "List": [1]}, {"Location": "C", "List": [4]}])"));
    Engine::ScopedLogCapture log;
    EXPECT_THROW(Await(_service->GetNextLevel(Token{})), Engine::InvalidOperationException);

    auto apply = _bed->Remote->GetCohortToggles().at(0).Apply("B");
    Await(apply);
    // The earlier failure does not stick: after the reload A holds index 0 and C's scene 4 follows
    // at index 1.
    EXPECT_EQ(Await(_service->GetNextLevel(LevelReference::From("A", 1, 0), Token{})),
              LevelReference::From("C", 4, 1));
}

TEST_F(LevelMapTest, WaitsEndWithTheirTokenOrTheService)
{
    Start(TwoLocations());
    Engine::CancellationTokenSource source;
    // The bed has not been stepped since Start, so both waits are pending, one on its own token
    // and one on a default token that nobody cancels.
    auto cancelled = _service->GetNextLevel(source.Token());
    auto ended = _service->GetNextLocation(Token{});
    source.Cancel();
    // Cancelling ends only the wait that holds this token, and the step lets it take effect.
    _bed->Step(1);
    EXPECT_EQ(cancelled.Status(), Engine::ETaskStatus::Canceled);
    EXPECT_FALSE(ended.IsCompleted());
    // Disposal cancels the remaining wait whatever its token. The fixture's destructor disposes
    // the service once more afterwards, so Dispose has to accept a second call.
    _service->Dispose();
    _bed->Step(1);
    EXPECT_EQ(ended.Status(), Engine::ETaskStatus::Canceled);
}

}  // namespace
}  // namespace Quorvane::Testing
