#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RemoteSettingsService.h"
#include "game/start-up/GamePlatform.h"
#include "tests/engine/platform/SilentListener.h"
#include "tests/game/GameTestBed.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Testing
{
namespace
{

using Services::RemoteSettings::RemoteSettingsService;
using Services::RemoteSettings::RemoteSettingsSetup;

// Waits for a request that the server never answers, then reads through two other systems of the
// platform, as the continuation of a settings request does.
Engine::Task<std::string> ReadAfterTheRequest(Engine::HttpClient& http, std::string url,
                                              const RemoteSettings::ITextResources& resources,
                                              const Engine::Application& app)
{
    try
    {
        co_await http.GetAsync(std::move(url));
    }
    catch (const Engine::OperationCanceledException&)
    {
    }
    co_return resources.LoadText("RemoteSettings/Production/DataVersion").value_or("") + app.GetVersion();
}

// The game's platform over the shipped content, ended by the test while a request to a server that
// never answers is pending. Run under AddressSanitizer, a read of a system already gone fails it.
class GamePlatformTest : public ::testing::Test
{
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    Engine::Testing::TempFolder _folder;
    Engine::Testing::SilentListener _server;
    Engine::Runtime _runtime;
    std::optional<GamePlatform> _platform{
        std::in_place, _runtime, _folder.Path(),
        std::make_shared<Engine::Assets::ContentFolder>(ContentFolderPath())};
};

TEST_F(GamePlatformTest, ItsHttpClientGoesFirstSoAPendingRequestEndsWhileTheOtherSystemsStand)
{
    GamePlatform& platform = *_platform;
    platform.App().SetVersion("1.2.3");
    const std::string expected =
        platform.TextResources().LoadText("RemoteSettings/Production/DataVersion").value() + "1.2.3";
    auto reading = ReadAfterTheRequest(platform.Http(), _server.Url() + "/DataVersion.json",
                                       platform.TextResources(), platform.App());
    _runtime.Step(Frame, 3);
    ASSERT_FALSE(reading.IsCompleted());

    _platform.reset();

    ASSERT_TRUE(reading.IsCompleted());
    EXPECT_EQ(reading.GetResult(), expected);
}

TEST_F(GamePlatformTest, ASettingsSetUpWaitingOnTheServerEndsWithThePlatformWithoutReadingOn)
{
    GamePlatform& platform = *_platform;
    auto setup = std::make_shared<RemoteSettingsSetup>(
        RemoteSettingsSetup{{platform.Registry(), platform.Files(), platform.App(), platform.Prefs(),
                             platform.Http(), platform.Random(), platform.TextResources()},
                            {RemoteSettings::EEnvironment::Production, _server.Url()}});
    auto service =
        std::make_shared<RemoteSettingsService>(setup, std::make_shared<Services::GlobalContextService>());
    service->Initialize();
    _runtime.Step(Frame, 3);
    ASSERT_FALSE(service->IsInitialized());

    Engine::ScopedLogCapture capture;
    _platform.reset();

    // Cancelled, not failed: no fall-back to the built-in copy, nothing logged as an error.
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error), 0);
}

}  // namespace
}  // namespace Quorvane::Testing
