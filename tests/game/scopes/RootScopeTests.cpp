/*
 * Checks the root scope from two sides: its step tables are compared by name with hand-written
 * orders, and a scope built in a GameBed is asked for its services. The order test reads the
 * static tables without building a scope, so a moved, extra or dropped step fails there even if
 * each service could still be resolved. The other two tests go through BuildRoot and the scope's
 * resolver: one checks under which types services can be reached, the other what the economy and
 * analytics services answer.
 */
#include <gtest/gtest.h>

#include "engine/di/ResolutionException.h"
#include "framework/platform/DummyPlatformServices.h"
#include "framework/platform/PlatformInterfaces.h"
#include "framework/services/ISaveStorage.h"
#include "framework/services/PreferencesStorage.h"
#include "game/audio/SettingsService.h"
#include "game/audio/UIAudioService.h"
#include "game/common/GlobalContextService.h"
#include "game/dev-tools/DebugService.h"
#include "game/dev-tools/UIFPSCounter.h"
#include "game/economy/IBoosterService.h"
#include "game/economy/ILevelRewardService.h"
#include "game/economy/ILifeService.h"
#include "game/integrations/IGameAnalyticsService.h"
#include "game/map/LevelMapService.h"
#include "game/save/GameSaveService.h"
#include "game/scenes/SceneService.h"
#include "game/ui/root/RootWindowManager.h"
#include "tests/game/scopes/GameBed.h"
#include "tests/game/scopes/ScopeOrder.h"

namespace Quorvane::Testing
{
namespace
{

using Scopes::RootScope;

// The root scope's registration order as the game is designed.
const DesignedStep DesignedRootOrder[]{
    {"TargetFrameRate"},
    {"ApplicationFocusHandler"},
    {"Log"},
    {"NetworkReachabilityService"},
    {"GlobalContextService"},
    {"LevelMapService"},
    {"UIFPSCounter"},
    {"CheatService", NotBuiltYet},
    {"AdService", NotBuiltYet},
    {"Mixer"},
    {"RuntimeProjectSettings"},
    {"DebugService"},
    {"ScenePreloadService"},
    {"LabelLoadingService"},
    {"SceneService"},
    StandInRow("LifeService"),
    {"TrustedTimeService"},
    {"ApplicationPauseHandler"},
    {"GameSaveService"},
    {"InventoryService", NotBuiltYet},
    {"SceneSerializationService"},
    {"CoinService", NotBuiltYet},
    {"StarService", NotBuiltYet},
    {"RuntimeResourcesService"},
    {"ScreenService"},
    {"SettingsService"},
    StandInRow("BoosterService"),
    {"HookService", NotBuiltYet},
    {"AudioService"},
    {"UIAudioService"},
    {"VFXService"},
    {"MusicService"},
    {"EventScheduleService", NotBuiltYet},
    {"OfferScheduleService", NotBuiltYet},
    {"RewardPresetService", NotBuiltYet},
    StandInRow("LevelRewardService"),
    {"RewardService", NotBuiltYet},
    {"MigrationService"},
    {"InstallUI"},
    {"InstallIntegrations"},
};
// IntegrationSteps is a table of its own, so its order is kept and compared apart from the root's.
// BuiltRows drops the two NotBuiltYet rows, which leaves seven of the nine names, starting with
// RemoteSettingsService.
const DesignedStep DesignedIntegrationOrder[]{
    {"TenjinIntegration", NotBuiltYet},  {"RemoteSettingsService"},
    {"AnalyticsBackends", NotBuiltYet},  {"AnalyticsService"},
    StandInRow("GameAnalyticsService"),  {"PlatformInfoService"},
    {"DummyPlatformPlayerInfoProvider"}, {"DummyPlatformEventService"},
    {"DummyPlatformSocialService"},
};

// A step and its row have to change together. A step added while its row still says NotBuiltYet
// makes the actual list one name longer than the expected one; a row marked built without a step
// makes it one shorter.
TEST(RootScopeTest, RegistersInTheDesignedOrderMissingOnlyWhatIsNotBuilt)
{
    EXPECT_EQ(StepNames(RootScope::Steps()), BuiltRows(DesignedRootOrder));
    EXPECT_EQ(StepNames(RootScope::IntegrationSteps()), BuiltRows(DesignedIntegrationOrder));
    EXPECT_EQ(StepNames(RootScope::Steps(), StandInsOnly), BuiltRows(DesignedRootOrder, StandInsOnly));
    EXPECT_EQ(StepNames(RootScope::IntegrationSteps(), StandInsOnly),
              BuiltRows(DesignedIntegrationOrder, StandInsOnly));
}

TEST(RootScopeTest, BuildsOnItsKeptObjectAndResolvesEachServiceInItsForm)
{
    GameBed bed;
    RootScope& root = bed.BuildRoot();
    // Has to be an assertion that ends the test, since the resolver is dereferenced below.
    ASSERT_TRUE(root.IsBuilt());
    // Compares addresses: the runtime's services must hand out this very scope object, not another
    // of the same type.
    EXPECT_EQ(bed.Runtime.GetServices().TryGet<RootScope>(), &root);
    Engine::DI::IObjectResolver& scope = *root.Resolver();

    // Each service of the start-up as itself or through the interface it answers for.
    EXPECT_NE(scope.Resolve<Services::GlobalContextService>(), nullptr);
    EXPECT_NE(scope.Resolve<Services::GameSaveService>(), nullptr);
    EXPECT_NE(scope.Resolve<Services::SceneService>(), nullptr);
    // The interface and the class must lead to one shared instance; two registrations with an
    // object each would pass a null check but fail here.
    EXPECT_EQ(scope.Resolve<Services::ILevelMapService>(), scope.Resolve<Services::LevelMapService>());
    EXPECT_NE(scope.Resolve<Services::SettingsService>(), nullptr);
    EXPECT_NE(scope.Resolve<Services::UIAudioService>(), nullptr);
    EXPECT_NE(scope.Resolve<UI::RootWindowManager>(), nullptr);
    EXPECT_NE(scope.Resolve<UI::UIFPSCounter>(), nullptr);
    EXPECT_NE(scope.Resolve<Engine::Audio::AudioMixer>(), nullptr);
    EXPECT_NE(scope.Resolve<Services::DebugService>(), nullptr);
    // One interface only: the storage and the platform's services.
    EXPECT_NE(scope.Resolve<Core::Services::ISaveStorage>(), nullptr);
    // TryResolve reports an unregistered type as null, so this proves that the concrete class is
    // not reachable and that users can depend on the interface alone. The same holds for the two
    // platform services below.
    EXPECT_EQ(scope.TryResolve<Core::Services::PreferencesStorage>(), nullptr);
    EXPECT_NE(scope.Resolve<Core::Services::Platform::IPlatformEventService>(), nullptr);
    EXPECT_EQ(scope.TryResolve<Core::Services::Platform::DummyPlatformEventService>(), nullptr);
    EXPECT_NE(scope.Resolve<Core::Services::Platform::IPlatformSocialService>(), nullptr);
    EXPECT_EQ(scope.TryResolve<Core::Services::Platform::DummyPlatformSocialService>(), nullptr);
    // Building the scope also acts on the platform itself: the frame rate is read from the bed's
    // application, not from the container.
    EXPECT_EQ(bed.Platform.App().GetTargetFrameRate(), 60);

    // The lookup comes after a full step of the bed, so the scope's entry has to be gone by the
    // end of that frame rather than at the Destroy call.
    Engine::Destroy(root.GetSceneObject());
    bed.Step();
    EXPECT_EQ(bed.Runtime.GetServices().TryGet<RootScope>(), nullptr);
}

// What the game runs on until the economy and the analytics are built: no boosters, no reward, a
// life reserved and returned at once.
TEST(RootScopeTest, TheEconomysAndTheAnalyticsPlacesAnswerNeutrally)
{
    // Declared first so that it is destroyed last, after the service pointers taken from its scope
    // below.
    GameBed bed;
    Engine::DI::IObjectResolver& scope = *bed.BuildRoot().Resolver();
    using DataObjects::FromBalancy::BoosterType;

    const auto boosters = scope.Resolve<Services::IBoosterService>();
    EXPECT_TRUE(boosters->GetSelectedBoosters().empty());
    // Selecting is accepted but must leave no trace: the next check still finds Speed unselected.
    boosters->SetSelected(BoosterType::Speed);
    EXPECT_FALSE(boosters->IsSelected(BoosterType::Speed));
    // The result is read without stepping the bed, so the task must already be complete when the
    // call returns. The same goes for the booster info and the rewards below.
    EXPECT_FALSE(boosters->IsAnyBoosterUnlocked(1000, {}).GetResult());
    EXPECT_EQ(boosters->GetBoosterInfo(BoosterType::FreezeTime, {}).GetResult().Count, 0);

    auto rewards = scope.Resolve<Services::ILevelRewardService>()->GetRewards(
        Common::LevelReference::From("forest", 1, 0), {});
    EXPECT_EQ(rewards.GetResult().GetLength(), 0u);
    // An empty reward still carries a multiplier of 1, so multiplying by it changes nothing, where
    // 0 would wipe out an amount.
    EXPECT_EQ(rewards.GetResult().Multiplier, 1);

    const auto lives = scope.Resolve<Services::ILifeService>();
    // Reserve and return are called in the order a level would use them, each finishing at once,
    // and the lives must still be full afterwards.
    EXPECT_TRUE(lives->ReserveLifeForGameplayState().IsCompleted());
    EXPECT_TRUE(lives->ReturnLifeFromGameplayState().IsCompleted());
    EXPECT_TRUE(lives->IsFull());

    EXPECT_NE(scope.Resolve<Services::IGameAnalyticsService>(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
