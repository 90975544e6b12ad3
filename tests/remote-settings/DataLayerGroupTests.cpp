/*
 * Checks how a group of settings layers picks the one to use, copies server data into the cache
 * and applies overrides. Each layer reads through a fake provider whose version, files and
 * failures are set by the test. Initialize weighs the declared versions, then reads the files of a
 * server layer that is newer than the rest. RegisterOverride and DownloadOverrides follow, in that
 * order, once a layer is in use. Ordinary failures fall back to another layer, while a
 * cancellation ends the work. The last tests cover version parsing and comparison by themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "remote-settings/Cache.h"
#include "remote-settings/DataLayerGroup.h"
#include "tests/remote-settings/SettingsTestBed.h"

namespace Quorvane::RemoteSettings
{
namespace
{

// A source with a fixed version (none: unreadable) and files; `FailFiles` makes every read fail.
// The read named `CancelledRead` ("DataVersion.json" for the version) ends cancelled, as a request
// does when the HTTP client goes with it still pending.
class FakeProvider final : public IJsonDataProvider
{
public:
    std::optional<DataVersion> Version;
    std::map<std::string, std::string> Files;
    bool FailFiles = false;
    const char* CancelledRead = nullptr;
    // Points to a counter owned by the test, as the provider itself disappears into its layer. It
    // counts file reads, not version reads, and may be null.
    int* Reads = nullptr;

    Engine::Task<DataVersion> GetDataVersion() override
    {
        ThrowIfCancelled("DataVersion.json");
        if (!Version)
        {
            throw Engine::FormatException("no version");
        }
        co_return *Version;
    }
    Engine::Task<std::optional<std::string>> GetData(std::string key) override
    {
        if (Reads)
        {
            // Counted before any failure is thrown, so a cancelled or failing read still counts as
            // tried.
            ++*Reads;
        }
        ThrowIfCancelled(key);
        if (FailFiles)
        {
            throw Engine::IOException("pack failed");
        }
        const auto found = Files.find(key);
        // A file that is not there is an empty result, not an error. "Missing.json" therefore does
        // not make a layer unusable.
        co_return found == Files.end() ? std::nullopt : std::optional(found->second);
    }
    Engine::Task<bool> HasData(std::string) override { co_return false; }

private:
    void ThrowIfCancelled(const std::string& read) const
    {
        // The null check comes first because comparing a std::string with a null pointer is
        // undefined behaviour.
        if (CancelledRead != nullptr && read == CancelledRead)
        {
            throw Engine::OperationCanceledException();
        }
    }
};

// A settings file's text naming its layer: a JSON text, as every settings file is.
std::string FileOf(const std::string& id)
{
    return "\"" + id + "\"";
}

// Describes one source for Layer. No Version makes the version read throw, while a null MinVersion
// gives a version that lacks that member.
struct LayerSpec
{
    std::optional<int> Version;
    const char* MinVersion = "1.0";
    bool Fails = false;
    const char* CancelledRead = nullptr;
};

struct ChoiceCase
{
    const char* Name;
    LayerSpec BuiltIn, CacheLayer, Server;
    const char* Expected;  // id of the layer in use, or "" for none
    // Whether a server file was read at all, which shows whether a download was started and not
    // just whether it won.
    bool ServerRead;
};

class DataLayerGroupTest : public ::testing::Test
{
protected:
    std::unique_ptr<DataLayer> Layer(const LayerSpec& spec, int priority, const char* id, bool remote,
                                     int* reads)
    {
        auto provider = std::make_unique<FakeProvider>();
        if (spec.Version)
        {
            provider->Version = DataVersion{
                *spec.Version, spec.MinVersion ? std::optional<std::string>(spec.MinVersion) : std::nullopt};
        }
        // Each text carries the id of its layer, so the data returned reveals its origin. The
        // override file is not in the layer's own list below, so it is read only when an override
        // asks for it.
        provider->Files = {{"A.json", FileOf(id)}, {"A_T_B.json", FileOf(std::string(id) + "-B")}};
        provider->FailFiles = spec.Fails;
        provider->CancelledRead = spec.CancelledRead;
        provider->Reads = reads;
        return std::make_unique<DataLayer>(
            std::move(provider), std::vector<std::string>{"A.json", "Missing.json"}, priority, id, remote);
    }

    Testing::PlatformBed _bed;
    Cache _cache{std::make_unique<FileCacheStorage>(_bed.Files, "Production")};
};

TEST_F(DataLayerGroupTest, ChoosesTheNewestUsableLayer)
{
    const ChoiceCase cases[] = {
        {"5/5/5", {5}, {5}, {5}, "builtin", false},
        {"5/7/7", {5}, {7}, {7}, "cache", false},
        {"5/7/8 pack fetched", {5}, {7}, {8}, "remote", true},
        {"5/7/8 pack failing", {5}, {7}, {8, "1.0", true}, "cache", true},
        {"MinVersion 2.0 against 1.9.3", {5}, {7}, {9, "2.0"}, "cache", false},
        {"MinVersion 1.9.3.0 met", {5}, {7}, {9, "1.9.3.0"}, "remote", true},
        {"no cache version", {5}, {}, {}, "builtin", false},
        {"MinVersion absent", {5, nullptr}, {}, {}, "", false},
    };
    for (const ChoiceCase& c : cases)
    {
        // Each case gets its own files and cache, because a server pack copied by one case would
        // show up in the next.
        Testing::PlatformBed bed;
        Cache cache(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
        int serverReads = 0;
        std::vector<std::unique_ptr<DataLayer>> layers;
        layers.push_back(Layer(c.BuiltIn, 0, "builtin", false, nullptr));
        layers.push_back(Layer(c.CacheLayer, 1, "cache", false, nullptr));
        layers.push_back(Layer(c.Server, 2, "remote", true, &serverReads));
        DataLayerGroup group(std::move(layers), cache, "1.9.3");
        Engine::ScopedLogCapture capture;
        auto init = group.Initialize();
        ASSERT_TRUE(bed.Finish(init)) << c.Name;
        // An empty id stands for no layer, matching the Expected column.
        const std::string used = group.GetCurrentLayer() ? group.GetCurrentLayer()->GetId() : "";
        EXPECT_EQ(used, c.Expected) << c.Name;
        EXPECT_EQ(serverReads > 0, c.ServerRead) << c.Name;
        // The data has to come from the chosen layer, and a group without one answers with no
        // value.
        EXPECT_EQ(group.GetData("A.json"), used.empty() ? std::nullopt : std::optional(FileOf(used)))
            << c.Name;
        EXPECT_EQ(group.GetData("Missing.json"), std::nullopt) << c.Name;
        // Only a server layer in use is copied into the cache.
        EXPECT_EQ(cache.Load<std::optional<std::string>>("A.json"),
                  used == "remote" ? std::optional<std::string>(FileOf("remote")) : std::nullopt)
            << c.Name;
        if (used.empty())
        {
            // Without a layer the version reads as -1, which none of the versions in the table
            // equals.
            EXPECT_EQ(group.GetDataVersion(), -1);
            EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "No data layer was initialized"));
        }
    }
}

TEST_F(DataLayerGroupTest, ALayerWithoutAUsableMinVersionIsDroppedWithALine)
{
    // An absent MinVersion has a line of its own, while one that cannot be compared is quoted next
    // to the application version.
    const struct
    {
        const char* MinVersion;
        const char* Line;
    } cases[] = {
        {nullptr, "Data layer builtin dropped: it has no MinVersion"},
        {"1.x", "Data layer builtin dropped: MinVersion \"1.x\" against application version \"1.9.3\""},
        {"", "Data layer builtin dropped: MinVersion \"\" against application version \"1.9.3\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Line);
        std::vector<std::unique_ptr<DataLayer>> layers;
        layers.push_back(Layer({5, c.MinVersion}, 0, "builtin", false, nullptr));
        DataLayerGroup group(std::move(layers), _cache, "1.9.3");
        Engine::ScopedLogCapture capture;
        auto init = group.Initialize();
        ASSERT_TRUE(_bed.Finish(init));
        EXPECT_EQ(group.GetCurrentLayer(), nullptr);
        // The settings' Trace lines reach the engine's log at Info.
        EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, c.Line), 1);
    }
}

TEST_F(DataLayerGroupTest, ServerOverridesAreDownloadedAndFoundInTheCache)
{
    std::vector<std::unique_ptr<DataLayer>> layers;
    layers.push_back(Layer({5}, 0, "builtin", false, nullptr));
    layers.push_back(Layer({8}, 2, "remote", true, nullptr));
    DataLayerGroup group(std::move(layers), _cache, "1.9.3");
    auto init = group.Initialize();
    ASSERT_TRUE(_bed.Finish(init));
    // The first name is the file that callers ask for, the second the one fetched in its place.
    // The server has no "Missing_T_B.json", so the second override finds nothing.
    group.RegisterOverride("A.json", "A_T_B.json");
    group.RegisterOverride("Missing.json", "Missing_T_B.json");
    auto overrides = group.DownloadOverrides();
    ASSERT_TRUE(_bed.Finish(overrides));
    // The override's text is now served under the plain name. The cache holds it under both names,
    // so "A.json" there no longer has the text that Initialize stored.
    EXPECT_EQ(group.GetData("A.json"), FileOf("remote-B"));
    EXPECT_EQ(_cache.Load<std::optional<std::string>>("A.json"), FileOf("remote-B"));
    EXPECT_EQ(_cache.Load<std::optional<std::string>>("A_T_B.json"), FileOf("remote-B"));
    // The version of the server pack is cached beside its files, as JSON text.
    EXPECT_EQ(_cache.Load<std::optional<std::string>>("DataVersion.json"),
              "{\"Version\":8,\"MinVersion\":\"1.0\"}");
    EXPECT_FALSE(_cache.Has("Missing_T_B.json"));
}

TEST_F(DataLayerGroupTest, ACancelledReadEndsTheSetUpWithoutReadingOn)
{
    // The game ending with a server request pending: the systems the other layers read through may
    // be gone, so nothing is tried after the cancellation and nothing is written to the cache.
    const struct
    {
        const char* Name;
        const char* CancelledRead;
        bool InOverrides;
    } cases[] = {
        {"version read", "DataVersion.json", false},
        {"file read", "A.json", false},
        {"override read", "A_T_B.json", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Testing::PlatformBed bed;
        Cache cache(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
        int builtInReads = 0;
        int serverReads = 0;
        std::vector<std::unique_ptr<DataLayer>> layers;
        layers.push_back(Layer({5}, 0, "builtin", false, &builtInReads));
        // Version 8 beats 5, so the server layer is tried first and the cancellation strikes
        // before the built-in layer has been read.
        layers.push_back(Layer({8, "1.0", false, c.CancelledRead}, 2, "remote", true, &serverReads));
        DataLayerGroup group(std::move(layers), cache, "1.9.3");
        auto setUp = group.Initialize();
        ASSERT_TRUE(bed.Finish(setUp));
        if (c.InOverrides)
        {
            ASSERT_EQ(setUp.Status(), Engine::ETaskStatus::Succeeded);
            // Initialize succeeded here and cached the server pack with its version. Clearing the
            // cache lets the last check see only what the cancelled override download might write.
            cache.Reset();
            group.RegisterOverride("A.json", "A_T_B.json");
            group.RegisterOverride("Missing.json", "Missing_T_B.json");
            setUp = group.DownloadOverrides();
            ASSERT_TRUE(bed.Finish(setUp));
        }
        // Finish only says that the task ended; the status tells a cancellation from a success or
        // a failure.
        EXPECT_EQ(setUp.Status(), Engine::ETaskStatus::Canceled);
        // A failing server pack would fall back to another layer at this point. After a
        // cancellation the built-in files must stay unread.
        EXPECT_EQ(builtInReads, 0);
        // The layer's files, then the first override only.
        EXPECT_EQ(serverReads, c.InOverrides ? 3 : (c.CancelledRead == std::string("A.json") ? 1 : 0));
        EXPECT_FALSE(cache.Has("DataVersion.json"));
    }
}

// A server layer whose files are `files`, at data version 8.
std::unique_ptr<DataLayer> ServerLayer(std::map<std::string, std::string> files)
{
    auto provider = std::make_unique<FakeProvider>();
    provider->Version = DataVersion{8, "1.0"};
    provider->Files = std::move(files);
    return std::make_unique<DataLayer>(std::move(provider), std::vector<std::string>{"A.json"}, 2, "remote",
                                       true);
}

// A server pack is parsed before it replaces the cached copy: a file that does not read fails the
// server layer and the cached copy stays in use; an override file that does not read is dropped.
TEST_F(DataLayerGroupTest, AServerFileThatDoesNotReadNeverReplacesTheCachedCopy)
{
    const std::string deep =
        "{\"a\": " + std::string(100'000, '[') + std::string(100'000, ']') + ", \"b\": 1}";
    // Three ways to be unreadable: nested too deep, a number beyond the range of a double, and
    // text that is no JSON at all.
    for (const std::string& broken : {deep, std::string("[{\"Id\": 1e400}]"), std::string("not json")})
    {
        // Shortened because the deep text is over 200,000 characters long.
        SCOPED_TRACE(broken.substr(0, 20));
        Testing::PlatformBed bed;
        Cache cache(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
        // The stored text says "cached" while the fake cache layer serves "cache", so the check
        // below looks at the stored copy itself and not at the layer's answer.
        cache.Save<std::optional<std::string>>("A.json", FileOf("cached"));
        std::vector<std::unique_ptr<DataLayer>> layers;
        layers.push_back(Layer({7}, 1, "cache", false, nullptr));
        layers.push_back(ServerLayer({{"A.json", broken}}));
        DataLayerGroup group(std::move(layers), cache, "1.9.3");
        Engine::ScopedLogCapture capture;
        auto init = group.Initialize();
        ASSERT_TRUE(bed.Finish(init));
        EXPECT_EQ(group.GetCurrentLayer()->GetId(), "cache");
        EXPECT_EQ(cache.Load<std::optional<std::string>>("A.json"), FileOf("cached"));
        EXPECT_TRUE(
            capture->Contains(Engine::ELogLevel::Error, "Layer remote has an unreadable file A.json: "));
        EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "Data layer failed to initialize: remote"));

        std::vector<std::unique_ptr<DataLayer>> server;
        // Now the pack itself is good and only the override is broken. The pack replaces the
        // cached copy, and the broken override must not displace it in turn.
        server.push_back(ServerLayer({{"A.json", FileOf("remote")}, {"A_T_B.json", broken}}));
        DataLayerGroup overridden(std::move(server), cache, "1.9.3");
        auto start = overridden.Initialize();
        ASSERT_TRUE(bed.Finish(start));
        overridden.RegisterOverride("A.json", "A_T_B.json");
        auto overrides = overridden.DownloadOverrides();
        ASSERT_TRUE(bed.Finish(overrides));
        EXPECT_EQ(overridden.GetData("A.json"), FileOf("remote"));
        EXPECT_EQ(cache.Load<std::optional<std::string>>("A.json"), FileOf("remote"));
        // The override is parsed before it is saved, so it leaves no entry under its own name
        // either.
        EXPECT_FALSE(cache.Has("A_T_B.json"));
        EXPECT_TRUE(
            capture->Contains(Engine::ELogLevel::Error, "Layer remote has an unreadable file A_T_B.json: "));
    }
}

// The data version a source declares is a JSON object of two members, each of its kind.
TEST(DataVersionTest, AnythingButAnObjectOfAWholeVersionAndATextIsAFormatError)
{
    EXPECT_EQ(ParseDataVersion(R"({"Version": 8, "MinVersion": "1.2"})"), (DataVersion{8, "1.2"}));
    // A null or absent member counts as not given, which equals a default DataVersion.
    EXPECT_EQ(ParseDataVersion(R"({"Version": null})"), DataVersion{});
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The refused numbers are 1e400, 18446744073709551615 (the largest 64-bit unsigned value),
    // 2147483648 (one above the largest 32-bit int) and the fraction 8.5. The rest have a number
    // for MinVersion, an array in place of the object, and a stray comma. The elements are spelled
    // as std::string because a braced list in a range-based for needs one common type.
    for (const std::string& text :
         {"{\"Version\": " + deep + ", \"MinVersion\": \"1.0\"}", std::string(R"({"Version": 1e400})"),
          std::string(R"({"Version": 18446744073709551615})"), std::string(R"({"Version": 2147483648})"),
          std::string(R"({"Version": 8.5})"), std::string(R"({"MinVersion": 2})"), std::string("[8]"),
          std::string("8,")})
    {
        EXPECT_THROW(ParseDataVersion(text), Engine::FormatException) << text.substr(0, 40);
    }
}

TEST(CompareVersionTest, ComparesNumberByNumber)
{
    struct Case
    {
        const char* Version;
        const char* Target;
        int Expected;
    };
    // Missing parts count as zero, so 1.2 equals 1.2.0 and 2 is below 2.0.1. Parts compare as
    // numbers, not as text: 10 is above 9, which puts 1.10.0 over 1.9.9. The first part that
    // differs decides, as 1 against 2 does in the last case.
    for (const Case& c : {Case{"1.2", "1.2.0", 0}, Case{"1.10.0", "1.9.9", 1}, Case{"2", "2.0.1", -1},
                          Case{"1.9.3", "2.0", -1}})
    {
        EXPECT_EQ(DataLayerGroup::CompareVersion(c.Version, c.Target), c.Expected)
            << c.Version << " " << c.Target;
    }
    // A part that is not a number, or is empty as between the two dots of "1..2", is an error and
    // is not read as zero.
    EXPECT_THROW(DataLayerGroup::CompareVersion("1.x", "1"), Engine::FormatException);
    EXPECT_THROW(DataLayerGroup::CompareVersion("1..2", "1"), Engine::FormatException);
}

}  // namespace
}  // namespace Quorvane::RemoteSettings
