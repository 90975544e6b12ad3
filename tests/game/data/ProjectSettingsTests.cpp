/*
 * Loads the project settings asset and its separate secrets through ProjectSettingsLoader and
 * checks what is cached, retried and logged. A successful load is kept and handed out again as the
 * same object, while a missing or unreadable asset gives null and leaves the next call free to try
 * again. Log captures are opened before the first GetSettings call, because loading is what writes
 * the messages under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/common/TypeModule.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using Settings::ProjectSettingsLoader;
using Settings::RuntimeProjectSettings;

TEST(ProjectSettingsTest, TheShippedSettingsLoadOnceWithTheirSecretsAndNeverLogThem)
{
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    RegisterGameTypes(registry);
    Engine::Assets::ContentFolder content(ContentFolderPath());
    ProjectSettingsLoader loader(content, registry);
    Engine::ScopedLogCapture capture;

    const auto settings = loader.GetSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->AutoRunLevels, 3);
    ASSERT_TRUE(settings->RemoteSettings.has_value());
    EXPECT_EQ(settings->RemoteSettings->Environment, RemoteSettings::EEnvironment::Production);
    const std::string& code = settings->Secrets.CheatAccessCode;
    // The length has to be asserted before the log search: an empty code would be found at
    // position 0 of every message, and all_of would pass on it without looking at a digit.
    ASSERT_EQ(code.size(), 8u);
    EXPECT_TRUE(
        std::all_of(code.begin(), code.end(), [](char digit) { return digit >= '1' && digit <= '9'; }));
    for (const Engine::LogEntry& entry : capture->Entries())
    {
        EXPECT_EQ(entry.Message.find(code), std::string::npos) << entry.Message;
    }

    // The change is made on the loader's own object, so a second load or a copy would show up here
    // as CheatMode being true again.
    settings->CheatMode = false;
    EXPECT_EQ(loader.GetSettings(), settings);
    EXPECT_FALSE(loader.GetSettings()->CheatMode);
}

TEST(ProjectSettingsTest, AMissingAssetIsRetriedOnTheNextCallAndAFreshRecordHasItsConstructionValues)
{
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    RegisterGameTypes(registry);
    Engine::Testing::TempFolder folder;
    Engine::Assets::ContentFolder content(folder.Path());
    ProjectSettingsLoader loader(content, registry);
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(loader.GetSettings(), nullptr);
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "is missing"), 1);

    std::filesystem::create_directories(folder.Path() + "/Settings");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next GetSettings reads it. The folder must exist first, since a stream does not create one.
    std::ofstream(folder.Path() + "/Settings/RuntimeProjectSettings.json")
        << R"({"$type": "Settings.RuntimeProjectSettings, Quorvane", "BuildTag": "b", "Secrets": {"CheatAccessCode": "1"}})";
    const auto settings = loader.GetSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->BuildTag, "b");
    // Secrets never come from the asset itself.
    EXPECT_TRUE(settings->Secrets.CheatAccessCode.empty());

    const RuntimeProjectSettings fresh;
    EXPECT_EQ(fresh.AutoRunLevels, 3);
    EXPECT_EQ(fresh.EndGameLevel, 3);
    EXPECT_TRUE(fresh.CheatMode);
    EXPECT_FALSE(fresh.MarketTag.has_value());
    EXPECT_FALSE(fresh.RemoteSettings.has_value());
}

// A number no double holds is reported like any unreadable text, never thrown at the caller.
TEST(ProjectSettingsTest, AnOverflowingNumberMakesTheAssetOrTheSecretsUnreadable)
{
    Engine::Data::TypeRegistry registry{Common::TypeModuleName};
    RegisterGameTypes(registry);
    Engine::Testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "/Settings");
    const auto write = [&](std::string_view key, const char* text)
    { std::ofstream(folder.Path() + "/" + std::string(key)) << text; };
    // 1e400 is beyond the largest double, about 1.8e308.
    write(ProjectSettingsLoader::AssetKey, R"({"BuildTag": "b", "AutoRunLevels": 1e400})");
    Engine::Assets::ContentFolder content(folder.Path());
    ProjectSettingsLoader loader(content, registry);
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(loader.GetSettings(), nullptr);
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error,
                             "The project settings asset is unreadable: JSON Error at : number overflow"),
              1);

    write(ProjectSettingsLoader::AssetKey, R"({"BuildTag": "b"})");
    // The access code itself is well formed, but one bad number rejects the whole secrets file, so
    // the code stays empty. The settings still load, because unreadable secrets cost only the
    // secrets.
    write(ProjectSettingsLoader::SecretsKey, R"({"CheatAccessCode": "12345678", "AnalyticsApiKey": 1e400})");
    const auto settings = loader.GetSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->Secrets.CheatAccessCode.empty());
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "The build secrets file is unreadable"), 1);
}

}  // namespace
}  // namespace Quorvane::Testing
