/*
 * Checks what the settings cache writes, what it reads back and what it refuses, over file storage
 * and over web storage. Values pass through the cache as JSON and end up in a storage object it
 * owns, so the tests compare the stored text with the value loaded. A list of known keys is kept
 * beside the entries. Failing reads and writes do not throw: they leave an error in the log, and a
 * read gives the default value.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Path.h"
#include "remote-settings/Base64.h"
#include "remote-settings/Cache.h"
#include "tests/remote-settings/SettingsTestBed.h"

namespace Quorvane::RemoteSettings
{
namespace
{

TEST(CacheTest, StoresTextsAsJsonAndResetKeepsTheVersionStamp)
{
    Testing::PlatformBed bed;
    auto storage = std::make_unique<FileCacheStorage>(bed.Files, "Production");
    // The folder is asked for now because the storage moves into the cache below.
    const std::string folder = storage->GetCachePath();
    {
        Cache cache(std::move(storage));
        cache.Save<std::string>("key", "abc");
        cache.Save<std::optional<std::string>>("none", std::nullopt);
        cache.Save<std::string>("__applicationVersion", "1.9.3");
        EXPECT_EQ(bed.Files.ReadAllText(folder + "/key"), "\"abc\"");
        EXPECT_EQ(bed.Files.ReadAllText(folder + "/none"), "null");
        cache.Reset();
        EXPECT_EQ(bed.Files.ReadAllText(folder + "/__keys"), "[]");
        EXPECT_FALSE(bed.Files.FileExists(folder + "/key"));
        // Has is false as the key list was emptied, yet Load still finds the stamp: its entry
        // survives the reset, and Load does not depend on the list.
        EXPECT_FALSE(cache.Has("__applicationVersion"));
        EXPECT_EQ(cache.Load<std::string>("__applicationVersion"), "1.9.3");
    }
    Cache reopened(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
    reopened.Save<std::string>("key", "abc");
    // Opened while `reopened` is still alive, so both the entry and the key list must have been
    // written by Save itself, not on destruction.
    Cache again(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
    EXPECT_EQ(again.Load<std::string>("key"), "abc");
    EXPECT_TRUE(again.Has("key"));
    EXPECT_EQ(again.Load<std::optional<std::string>>("missing"), std::nullopt);
}

// A stored entry that does not read reads as the default, logged, like any unreadable entry.
TEST(CacheTest, AnEntryNestedTooDeepOrHoldingAnOverflowingNumberReadsAsTheDefault)
{
    Testing::PlatformBed bed;
    auto storage = std::make_unique<FileCacheStorage>(bed.Files, "Production");
    const std::string folder = storage->GetCachePath();
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // Written straight to the folder, since Save could not produce such entries. The nesting of
    // 100,000 is far beyond the 512 levels allowed, and 1e400 is too large for a double.
    bed.Files.WriteAllText(folder + "/deep", "{\"a\": " + deep + ", \"b\": 1}");
    bed.Files.WriteAllText(folder + "/huge", "1e400");
    Cache cache(std::move(storage));
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(cache.Load<std::optional<std::string>>("deep"), std::nullopt);
    // The default follows the requested type: no value for an optional, an empty text for a
    // string.
    EXPECT_EQ(cache.Load<std::string>("huge"), "");
    EXPECT_TRUE(
        capture->Contains(Engine::ELogLevel::Error,
                          "Error loading data for key deep: The JSON is nested deeper than 512 levels"));
    EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error,
                                  "Error loading data for key huge: number overflow parsing"));
}

TEST(CacheTest, WebStorageKeepsBase64UnderThePrefixedKey)
{
    Testing::PlatformBed bed;
    // Set before the storage is created, so that it picks preferences over files.
    bed.App.SetWebBuild(true);
    Cache cache(std::make_unique<CacheStorage>(bed.App, bed.Files, bed.Prefs, "Production"));
    cache.Save<std::string>("LevelSettings.json", "[{\"Id\":1}]");
    const std::string stored = bed.Prefs.GetString("__rs_cache_ProductionLevelSettings.json");
    const auto bytes = Base64::Decode(stored);
    ASSERT_TRUE(bytes);
    // The saved text is itself JSON and is encoded once more as a JSON string, which is why its
    // quotes come back escaped after the Base64 is undone.
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "\"[{\\\"Id\\\":1}]\"");
    EXPECT_TRUE(bed.Prefs.HasKey("__rs_cache_Production__keys"));
    EXPECT_FALSE(bed.Files.DirectoryExists(bed.Folder / "remotesettings_cache"));
}

TEST(CacheTest, FileStorageRefusesKeysOutsideItsFolder)
{
    Testing::PlatformBed bed;
    Engine::ScopedLogCapture capture;
    Cache cache(std::make_unique<FileCacheStorage>(bed.Files, "Production"));
    // These keys climb out through "..", start at the root or use a backslash. Save logs the
    // refusal and returns.
    for (const std::string key : {"x/../../y", "..", "/etc/passwd", "a\\b"})
    {
        cache.Save<std::string>(key, "evil");
        EXPECT_TRUE(capture->Contains(Engine::ELogLevel::Error, "Error saving data for key " + key)) << key;
    }
    // From the Production folder, "x/../../y" would lead here, one level too high.
    EXPECT_FALSE(bed.Files.FileExists(bed.Folder / "remotesettings_cache/y"));
}

}  // namespace
}  // namespace Quorvane::RemoteSettings
