/*
 * Builds one container from the services' own Install functions and checks that they resolve and
 * work in it. In-memory text resources feed the remote settings, a few frames let them load, then
 * the migrations are run and a pause change raised on the application is followed to a subscriber.
 * The settings are read only after their task has completed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "game/save/MigrationService.h"
#include "game/start-up/ApplicationPauseHandler.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

TEST(RootServicesTest, TheRootScopeMakesTheServicesOfGameDataAndStartUp)
{
    ServiceBed bed;
    MemoryTextResources files;
    // The folder matches the Production environment chosen in the setup, and the 5 given for
    // MaxLifeCount is the value read back from the service.
    files.Files["RemoteSettings/Production/DataVersion"] = R"({"Version": 2, "MinVersion": "0.0.1"})";
    files.Files["RemoteSettings/Production/LifeSettings"] = R"([{"MaxLifeCount": 5}])";
    auto setup = std::make_shared<Services::RemoteSettings::RemoteSettingsSetup>(
        Services::RemoteSettings::RemoteSettingsSetup{
            {bed.Registry, bed.Files, bed.App, bed.Prefs, *bed.Http, bed.Random, files},
            {RemoteSettings::EEnvironment::Production, ""}});

    Engine::DI::ContainerBuilder builder;
    // The bed owns the application, so the empty deleter keeps the container from destroying it.
    builder.RegisterInstance(std::shared_ptr<Engine::Application>(&bed.App, [](Engine::Application*) {}));
    Services::GlobalContextService::Install(builder);
    Services::MigrationService::Install(builder);
    Services::RemoteSettings::RemoteSettingsService::Install(builder, setup);
    Services::ApplicationPauseHandler::Install(builder);
    const auto scope = builder.Build();

    const auto remote = scope->Resolve<Services::RemoteSettings::RemoteSettingsService>();
    auto ready = remote->GetInitialized();
    bed.Step(3);
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_EQ(remote->TryGetSync<DataObjects::FromBalancy::LifeSettings>()->MaxLifeCount, 5);
    EXPECT_NO_THROW(scope->Resolve<Services::MigrationService>()->ProcessMigrations());

    const auto pause = scope->Resolve<Services::ApplicationPauseHandler>();
    EXPECT_EQ(pause->GetSceneObject().GetName(), "PauseHandler");
    std::vector<bool> seen;
    auto subscription = pause->ApplicationPause.Subscribe([&](bool paused) { seen.push_back(paused); });
    bed.App.RaisePauseChanged(true);
    bed.App.RaisePauseChanged(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The handler writes to `seen` by reference, so it is detached while the vector still exists.
    subscription->Dispose();
}

}  // namespace
}  // namespace Quorvane::Testing
