/*
 * Checks a settings store that reads JSON records by type, replaces them with the override files
 * of A/B test cohorts, and remembers the chosen cohort in the preferences. Each test puts its
 * files into memory, sets the roll or a saved cohort where it needs one, and then calls Start,
 * which builds and initializes a store. Preferences and the disk cache belong to the fixture and
 * outlive a store, so a second Start behaves like a restart of the application.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "remote-settings/RemoteSettings.h"
#include "tests/remote-settings/SettingsTestBed.h"

namespace Quorvane::RemoteSettings
{
namespace
{

struct LevelSettings
{
    int Id = 0;
    std::string Name;
};

struct GameConfig
{
    int Lives = 0;
};

// A random source that always rolls the same number, kept inside the range it is asked for: a roll
// past the range gives the range's highest value.
class FixedRandom final : public Engine::IRandom
{
public:
    int Roll = 0;
    float Range(float min, float) override { return min; }
    // The upper bound is exclusive: Range(0, 100) with Roll 50 gives 50, and Range(0, 1) with Roll
    // INT_MAX gives 0. An empty range returns early because std::clamp is undefined when its low
    // bound exceeds its high one.
    int Range(int min, int max) override { return max <= min ? min : std::clamp(Roll, min, max - 1); }
    std::uint32_t NextUInt32() override { return 0; }
};

// A store over a built-in copy (version 5) in a temporary folder, without a server.
class RemoteSettingsTest : public ::testing::Test
{
protected:
    // Override files are named type, test, cohort, as in GameConfig_Difficulty_B. GameConfig has
    // no base file, so it can be read only while a cohort supplies one. The distinct Lives values,
    // 3, 9 and 42, tell which override won.
    RemoteSettingsTest()
    {
        RegisterRemoteSettingsTypes(_registry);
        _registry.Register<LevelSettings>("Data.LevelSettings")
            .Field("Id", &LevelSettings::Id)
            .Field("Name", &LevelSettings::Name);
        _registry.Register<GameConfig>("Data.GameConfig").Field("Lives", &GameConfig::Lives);
        Put("DataVersion", "{\"Version\": 5, \"MinVersion\": \"1.0\"}");
        Put("LevelSettings", "[{\"Id\": 1, \"Name\": \"a\"}, {\"Id\": 2, \"Name\": \"b\"}]");
        Put("LevelSettings_Difficulty_B", "[{\"Id\": 9, \"Name\": \"hard\"}]");
        Put("GameConfig_Difficulty_A", "{\"Lives\": 3}");
        Put("GameConfig_Difficulty_B", "{\"Lives\": 9}");
        Put("GameConfig_Other_X", "{\"Lives\": 42}");
    }

    // The Production folder matches the environment Start uses, and the name has no extension. A
    // name already present is replaced, so tests can swap the constructor's files before Start.
    void Put(const std::string& name, const std::string& text)
    {
        _resources.Files["RemoteSettings/Production/" + name] = text;
    }

    std::unique_ptr<RemoteSettings> Start(std::string serverUrl = "")
    {
        auto store = std::make_unique<RemoteSettings>(
            EnvironmentSettings{EEnvironment::Production, std::move(serverUrl)},
            RemoteSettingsServices{_registry, _bed.Files, _bed.App, _bed.Prefs, *_bed.Http, _random,
                                   _resources});
        // LevelSettings is registered as an array and GameConfig as a single object; GetMany
        // therefore works for the first and throws for the second.
        store->RegisterType<std::vector<LevelSettings>>();
        store->RegisterType<GameConfig>();
        auto init = store->Initialize();
        EXPECT_TRUE(_bed.Finish(init));
        // Rethrows a failed initialization, so a test never goes on with a store that did not
        // start.
        init.GetResult();
        return store;
    }

    Testing::PlatformBed _bed;
    Engine::Data::TypeRegistry _registry{"Quorvane"};
    Testing::MemoryTextResources _resources;
    FixedRandom _random;
};

// Without an ABTest file no cohort applies, so these reads show the base files alone.
TEST_F(RemoteSettingsTest, ReadsSingleAndArrayRecords)
{
    auto store = Start();
    EXPECT_EQ(store->GetDataVersion(), 5);
    EXPECT_EQ(store->Get<LevelSettings>()->Id, 1);
    EXPECT_EQ(store->Get<LevelSettings>([](const LevelSettings& s) { return s.Id == 2; })->Name, "b");
    // A filter that matches nothing gives null, not an exception.
    EXPECT_EQ(store->Get<LevelSettings>([](const LevelSettings& s) { return s.Id == 7; }), nullptr);
    EXPECT_EQ(store->GetMany<LevelSettings>().size(), 2u);
    EXPECT_EQ(store->GetMany<LevelSettings>([](const LevelSettings& s) { return s.Id > 1; }).size(), 1u);
    // GameConfig.json is absent.
    EXPECT_EQ(store->Get<GameConfig>(), nullptr);
    try
    {
        store->GetMany<GameConfig>();
        ADD_FAILURE();
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_STREQ(error.what(), "Type Data.GameConfig[] is not registered");
    }
    // A type that was never registered throws, unlike a registered one whose file is absent, which
    // gives null. Registering a type twice throws as well.
    EXPECT_THROW(store->Get<int>(), Engine::InvalidOperationException);
    EXPECT_THROW(store->RegisterType<GameConfig>(), Engine::InvalidOperationException);
    // The key drops both the "Data." prefix and the array brackets, so a single record and an
    // array of one type share a file.
    EXPECT_EQ(RemoteSettings::GetKeyForType("Data.LevelSettings[]"), "LevelSettings.json");
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((EnvironmentSettings{EEnvironment::Stage, "http://h/x///"}.GetRemoteUrl()), "http://h/x/Stage");
}

// The texts fail in different ways: a string where an int belongs, a number beyond the range of a
// double, and nesting 100,000 deep, which could exhaust the stack of a recursive parser.
TEST_F(RemoteSettingsTest, UnreadableFileIsParsedOnceWithOneError)
{
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text :
         {std::string("[{\"Id\": \"not a number\"}]"), std::string("[{\"Id\": 1, \"Name\": 1e400}]"),
          "[{\"Name\": " + deep + ", \"Id\": 1}]"})
    {
        // The trace is cut to 30 characters because the nested text is over 200,000 long.
        SCOPED_TRACE(text.substr(0, 30));
        Put("LevelSettings", text);
        auto store = Start();
        // Capturing starts after Start, so the single error comes from the first read. GetMany
        // then reuses the failed result without parsing or logging again.
        Engine::ScopedLogCapture capture;
        EXPECT_EQ(store->Get<LevelSettings>(), nullptr);
        EXPECT_TRUE(store->GetMany<LevelSettings>().empty());
        EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "Error parsing data for key LevelSettings.json\n"),
                  1);
    }
}

TEST_F(RemoteSettingsTest, CohortsArePersistedKeptAndSwitched)
{
    Put("ABTest",
        "[{\"Name\": \"Difficulty\", \"Cohorts\": [{\"Id\": \"A\", \"Percent\": 50}, {\"Id\": \"B\", "
        "\"Percent\": 50}],"
        " \"OverridenTypes\": [\"LevelSettings\", \"GameConfig\"]},"
        " {\"Name\": \"Other\", \"Cohorts\": [{\"Id\": \"X\", \"Percent\": 1}, {\"Id\": \"Y\", \"Percent\": "
        "0}],"
        " \"OverridenTypes\": [\"GameConfig\"]}]");
    // With roll 0, Difficulty draws A from its 50/50 split and Other draws X, the only cohort
    // there with any weight.
    _random.Roll = 0;
    {
        auto store = Start();
        EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), "A");
        EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Other"), "X");
        // Two tests on one type: the later mapping wins.
        EXPECT_EQ(store->Get<GameConfig>()->Lives, 42);
        // No override file for cohort A of LevelSettings: the base file stays.
        EXPECT_EQ(store->Get<LevelSettings>()->Id, 1);
        ASSERT_EQ(store->GetRunningTests().size(), 2u);
        auto cached = store->Get<LevelSettings>();
        // The switch moves Difficulty from A to B, saves B and brings in
        // LevelSettings_Difficulty_B, whose record has Id 9.
        auto sw = store->SwitchCohort(store->GetRunningTests()[0].Test);
        ASSERT_TRUE(_bed.Finish(sw));
        sw.GetResult();
        EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), "B");
        EXPECT_EQ(store->GetRunningTests()[0].Cohort.Id, "B");
        EXPECT_EQ(store->Get<LevelSettings>()->Id, 9);
        // A record taken before the switch keeps its old values, so code that holds one has to
        // call Get again to see the new cohort's data.
        EXPECT_EQ(cached->Id, 1);
    }
    _random.Roll = 0;
    auto store = Start();
    // The saved cohort B wins over the draw, which rolls A.
    EXPECT_EQ(store->GetRunningTests()[0].Cohort.Id, "B");
    EXPECT_EQ(store->GetRunningTests()[1].Cohort.Id, "X");
}

TEST_F(RemoteSettingsTest, TheDrawFollowsTheWeightsToTheirBoundaries)
{
    // The expected cohort is the first whose running weight sum exceeds the roll. For weights 0,
    // 3, 0, 2 the sums are 0, 3, 3, 5, so rolls 0 to 2 give B, and 3 passes A, B and C and lands
    // on D.
    const struct
    {
        const char* Cohorts;
        int Roll;
        const char* Drawn;
    } cases[] = {
        // Weights 1/0: even the highest roll draws the first.
        {R"([{"Id": "A", "Percent": 1}, {"Id": "B", "Percent": 0}])", INT_MAX, "A"},
        // A leading weight 0 is never drawn, not even by the lowest roll.
        {R"([{"Id": "A", "Percent": 0}, {"Id": "B", "Percent": 1}])", 0, "B"},
        {R"([{"Id": "A", "Percent": 50}, {"Id": "B", "Percent": 50}])", 49, "A"},
        {R"([{"Id": "A", "Percent": 50}, {"Id": "B", "Percent": 50}])", 50, "B"},
        {R"([{"Id": "A", "Percent": 0}, {"Id": "B", "Percent": 3}, {"Id": "C", "Percent": 0},
             {"Id": "D", "Percent": 2}])",
         3, "D"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Cohorts) + " rolling " + std::to_string(c.Roll));
        Put("ABTest", std::string(R"([{"Name": "Difficulty", "Cohorts": )") + c.Cohorts +
                          R"(, "OverridenTypes": ["GameConfig"]}])");
        // Otherwise the cohort saved by the previous case would win over the draw and the new roll
        // would have no effect.
        _bed.Prefs.DeleteKey("_ab_test_Difficulty");
        _random.Roll = c.Roll;
        auto store = Start();
        ASSERT_EQ(store->GetRunningTests().size(), 1u);
        EXPECT_EQ(store->GetRunningTests()[0].Cohort.Id, c.Drawn);
        EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), c.Drawn);
    }
}

TEST_F(RemoteSettingsTest, ASwitchFromTheLastCohortWrapsToTheFirst)
{
    Put("ABTest", R"([{"Name": "Difficulty", "Cohorts": [{"Id": "A", "Percent": 1}, {"Id": "B", "Percent": 1},
                      {"Id": "C", "Percent": 1}], "OverridenTypes": ["GameConfig"]}])");
    Put("GameConfig_Difficulty_C", R"({"Lives": 7})");
    // A saved cohort bypasses the draw, which would give A with the default roll 0. Lives 7 below
    // confirms that C is in force.
    _bed.Prefs.SetString("_ab_test_Difficulty", "C");
    auto store = Start();
    ASSERT_EQ(store->GetRunningTests().size(), 1u);
    EXPECT_EQ(store->Get<GameConfig>()->Lives, 7);

    auto sw = store->SwitchCohort(store->GetRunningTests()[0].Test);
    ASSERT_TRUE(_bed.Finish(sw));
    sw.GetResult();
    EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), "A");
    EXPECT_EQ(store->GetRunningTests()[0].Cohort.Id, "A");
    // Lives 3 is cohort A's file, so the switch went back to the start of the list; B's file would
    // give 9.
    EXPECT_EQ(store->Get<GameConfig>()->Lives, 3);
}

TEST_F(RemoteSettingsTest, UnsafeAndBrokenTestsAreSkippedAndAFailedSwitchReportsIt)
{
    // Four entries must be skipped: two whose test or cohort name contains path parts, which would
    // end up in an override file name, one with no weight to draw from, and one without overridden
    // types. Only Difficulty remains.
    Put("ABTest",
        "[{\"Name\": \"x/../../y\", \"Cohorts\": [{\"Id\": \"A\", \"Percent\": 1}], \"OverridenTypes\": "
        "[\"GameConfig\"]},"
        " {\"Name\": \"Bad\", \"Cohorts\": [{\"Id\": \"../A\", \"Percent\": 1}], \"OverridenTypes\": "
        "[\"GameConfig\"]},"
        " {\"Name\": \"Zero\", \"Cohorts\": [{\"Id\": \"A\", \"Percent\": 0}], \"OverridenTypes\": "
        "[\"GameConfig\"]},"
        " {\"Name\": \"NoTypes\", \"Cohorts\": [{\"Id\": \"A\", \"Percent\": 1}]},"
        " {\"Name\": \"Difficulty\", \"Cohorts\": [{\"Id\": \"A\", \"Percent\": 1}, {\"Id\": \"C\", "
        "\"Percent\": 1}],"
        " \"OverridenTypes\": [\"GameConfig\"]}]");
    // B is saved but is not among the test's cohorts, A and C. Start leaves that value alone, and
    // the later switch has no position in the list to move on from.
    _bed.Prefs.SetString("_ab_test_Difficulty", "B");
    Engine::ScopedLogCapture capture;
    auto store = Start();
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "is skipped"), 4);
    ASSERT_EQ(store->GetRunningTests().size(), 1u);
    EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), "B");
    // There is no base GameConfig, so this read needs an override in force. The value is kept only
    // for comparison after the failed switch.
    const int lives = store->Get<GameConfig>()->Lives;

    auto sw = store->SwitchCohort(store->GetRunningTests()[0].Test);
    ASSERT_TRUE(_bed.Finish(sw));
    EXPECT_EQ(sw.Status(), Engine::ETaskStatus::Faulted);
    EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "Cohort B not found in test Difficulty"));
    // A failed switch must leave the store usable: it is back in the initialized state, with the
    // data and the saved cohort as they were.
    EXPECT_EQ(store->GetState(), RemoteSettings::EState::Initialized);
    EXPECT_EQ(store->Get<GameConfig>()->Lives, lives);
    EXPECT_EQ(_bed.Prefs.GetString("_ab_test_Difficulty"), "B");
}

TEST_F(RemoteSettingsTest, ChangedApplicationVersionResetsTheCache)
{
    // The cached version 7 is above the built-in 5 and has the same MinVersion, so only the
    // differing application version, 1.0.0 against 1.9.3, explains why Start ends up with 5.
    Cache cache(std::make_unique<FileCacheStorage>(_bed.Files, "Production"));
    cache.Save<std::string>("DataVersion.json", "{\"Version\": 7, \"MinVersion\": \"1.0\"}");
    cache.Save<std::string>("__applicationVersion", "1.0.0");
    auto store = Start();
    EXPECT_EQ(store->GetDataVersion(), 5);
    // A new Cache over the same folder shows what is stored there, independent of anything the
    // first object may hold.
    Cache after(std::make_unique<FileCacheStorage>(_bed.Files, "Production"));
    EXPECT_EQ(after.Load<std::optional<std::string>>("DataVersion.json"), std::nullopt);
    // The current application version is recorded after the reset, so the next start with it finds
    // no difference.
    EXPECT_EQ(after.Load<std::string>("__applicationVersion"), "1.9.3");
}

}  // namespace
}  // namespace Quorvane::RemoteSettings
