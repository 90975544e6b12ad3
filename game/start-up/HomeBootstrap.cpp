#include "game/start-up/HomeBootstrap.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "framework/platform/PlatformInterfaces.h"
#include "game/common/GameLocation.h"
#include "game/common/GameVersion.h"
#include "game/common/GlobalContextService.h"
#include "game/data/RuntimeProjectSettings.h"
#include "game/map/ILevelMapService.h"
#include "game/save/GameSaveService.h"
#include "game/save/MigrationService.h"
#include "game/save/SaveObject.h"
#include "game/scenes/SceneService.h"

namespace Quorvane::Scopes
{
namespace
{

constexpr const char* FirstInteractionFlag = "first_interaction";

// Notes a version change: an older or a newer version alike counts as an upgrade.
void DetectVersionChange(Common::SaveObject& save, const std::string& appVersion,
                         Services::GlobalContextService& context, Engine::DI::IObjectResolver& scope)
{
    if (save.LatestVersion.empty())
    {
        save.LatestVersion = appVersion;
    }
    if (save.LatestVersion == appVersion)
    {
        return;
    }
    context.IsVersionUpgraded = true;
    // A stored text that is not a version must not stop the start: it reads as 0.0.0.
    context.UpgradedFromVersion = Common::ParseStoredVersionOrZero(save.LatestVersion);
    save.LatestVersion = appVersion;
    scope.Resolve<Services::MigrationService>()->ProcessMigrations();
}

}  // namespace

Engine::Task<void> RunHomeBootstrap(Engine::DI::IObjectResolver& scope)
{
    // The scope outlives the bootstrap only as long as the home scene does; hold it for the run.
    const std::shared_ptr<Engine::DI::IObjectResolver> held = scope.shared_from_this();
    const auto saveService = held->Resolve<Services::GameSaveService>();
    const auto context = held->Resolve<Services::GlobalContextService>();
    const auto sceneService = held->Resolve<Services::SceneService>();
    const auto levelMap = held->Resolve<Services::ILevelMapService>();
    const auto platformEvents = held->Resolve<Core::Services::Platform::IPlatformEventService>();
    const auto settings = held->Resolve<Settings::RuntimeProjectSettings>();
    const std::string appVersion = held->Resolve<Engine::Application>()->GetVersion();

    const std::shared_ptr<Common::SaveObject> save = co_await saveService->GetSaveObject();

    // True (and recorded) on the first start of this save only: the moment of the first-interaction
    // analytics event, which goes out from here once the game has its analytics service.
    save->OneTimeFlags.Try(FirstInteractionFlag);

    DetectVersionChange(*save, appVersion, *context, *held);

    const Common::LevelReference interrupted = save->SceneData.RecoverCoreLevel;
    if (interrupted.IsValid())
    {
        if (!context->IsVersionUpgraded)
        {
            context->SetRecoverMode(true);
            co_await sceneService->LoadLevel(interrupted);
            platformEvents->GameReady();
            co_return;
        }
        save->SceneData.ClearSceneDataAndRecoverLevel(Services::GameLocation::Core(interrupted));
    }

    co_await levelMap->RefreshLocationStatuses({});

    if (save->LevelData.PassedLevelCount < settings->AutoRunLevels)
    {
        const Common::MetaLevelReference meta = co_await levelMap->GetAvailableMetaLevel({});
        if (meta.IsValid())
        {
            co_await sceneService->LoadMetaLevel(meta);
            platformEvents->GameReady();
            co_return;
        }
        const Common::LevelReference next = co_await levelMap->GetNextLevel({});
        if (next.IsValid())
        {
            co_await sceneService->LoadLevel(next);
            platformEvents->GameReady();
            co_return;
        }
    }

    co_await sceneService->LoadMap(std::nullopt);
    platformEvents->GameReady();
}

}  // namespace Quorvane::Scopes
