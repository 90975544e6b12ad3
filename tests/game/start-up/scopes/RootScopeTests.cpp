/*
 * Checks the registration order of the root scope and what a built root scope resolves. The order
 * test compares two step lists with hand-written ones: the designed names pass through Present,
 * which drops those in NotBuiltYet, and the actual names are read from the scope's steps by Names.
 * The build test brings up a root on a GameBed, resolves services from it, then destroys its
 * object and looks for the root again. The name lists are constants shared by the helpers, so a
 * step that joins the game needs its name taken out of NotBuiltYet in the same change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/ResolutionException.h"
#include "framework/platform/DummyPlatformServices.h"
#include "framework/platform/PlatformInterfaces.h"
#include "framework/services/ISaveStorage.h"
#include "game/start-up/GameSaveService.h"
#include "game/start-up/GlobalContextService.h"
#include "tests/game/start-up/scopes/GameBed.h"

namespace Quorvane::Testing
{
namespace
{

using Scopes::RootScope;

// The root scope's registration order as the game is designed, and the rows whose services
// belong to areas of the game that do not exist yet (they join at their place when they do).
const std::vector<std::string_view> DesignedRootOrder{"TargetFrameRate",
                                                      "ApplicationFocusHandler",
                                                      "Log",
                                                      "NetworkReachabilityService",
                                                      "GlobalContextService",
                                                      "LevelMapService",
                                                      "UIFPSCounter",
                                                      "CheatService",
                                                      "AdService",
                                                      "Mixer",
                                                      "RuntimeProjectSettings",
                                                      "DebugService",
                                                      "ScenePreloadService",
                                                      "LabelLoadingService",
                                                      "SceneService",
                                                      "LifeService",
                                                      "TrustedTimeService",
                                                      "ApplicationPauseHandler",
                                                      "GameSaveService",
                                                      "InventoryService",
                                                      "SceneSerializationService",
                                                      "CoinService",
                                                      "StarService",
                                                      "RuntimeResourcesService",
                                                      "ScreenService",
                                                      "SettingsService",
                                                      "BoosterService",
                                                      "HookService",
                                                      "AudioService",
                                                      "UIAudioService",
                                                      "VFXService",
                                                      "MusicService",
                                                      "EventScheduleService",
                                                      "OfferScheduleService",
                                                      "RewardPresetService",
                                                      "LevelRewardService",
                                                      "RewardService",
                                                      "MigrationService",
                                                      "InstallUI",
                                                      "InstallIntegrations"};
// The order of the second list, which RootScope::IntegrationSteps() gives apart from the main
// steps. With the three names found in NotBuiltYet taken out, six remain, from
// RemoteSettingsService to DummyPlatformSocialService.
const std::vector<std::string_view> DesignedIntegrationOrder{"TenjinIntegration",
                                                             "RemoteSettingsService",
                                                             "AnalyticsBackends",
                                                             "AnalyticsService",
                                                             "GameAnalyticsService",
                                                             "PlatformInfoService",
                                                             "DummyPlatformPlayerInfoProvider",
                                                             "DummyPlatformEventService",
                                                             "DummyPlatformSocialService"};
// One set serves both designed lists: thirteen of its names come from the root order and three
// from the integration order. A name here that matches no designed row has no effect, so a
// misspelt entry shows up as a row the scope seems to lack.
const std::set<std::string_view> NotBuiltYet{
    "CheatService",         "AdService",           "LifeService",
    "InventoryService",     "CoinService",         "StarService",
    "BoosterService",       "HookService",         "EventScheduleService",
    "OfferScheduleService", "RewardPresetService", "LevelRewardService",
    "RewardService",        "TenjinIntegration",   "AnalyticsBackends",
    "GameAnalyticsService"};

// TScope is deduced from the argument, so callers must pass a span of const steps as it is; a
// vector or an array would not convert during deduction. The result keeps the order of the steps
// and holds views, so the text behind the names must outlive it.
template <class TScope>
std::vector<std::string_view> Names(std::span<const Scopes::ScopeStep<TScope>> steps)
{
    std::vector<std::string_view> names;
    for (const auto& step : steps)
    {
        names.push_back(step.Name);
    }
    return names;
}

// The designed order with the rows of areas not built yet taken out.
std::vector<std::string_view> Present(const std::vector<std::string_view>& designed)
{
    std::vector<std::string_view> present;
    // copy_if keeps the relative order of what it lets through, which lets the result be compared
    // as a sequence. For example, CheatService and AdService drop out and Mixer then follows
    // UIFPSCounter directly.
    std::ranges::copy_if(designed, std::back_inserter(present),
                         [](std::string_view name) { return !NotBuiltYet.contains(name); });
    return present;
}

// Comparing whole vectors catches a swapped, an extra and an absent step alike. A step that is
// registered while its name still stands in NotBuiltYet fails here too, because the expected list
// then lacks it.
TEST(RootScopeTest, RegistersInTheDesignedOrderMissingOnlyWhatIsNotBuilt)
{
    EXPECT_EQ(Names(RootScope::Steps()), Present(DesignedRootOrder));
    EXPECT_EQ(Names(RootScope::IntegrationSteps()), Present(DesignedIntegrationOrder));
}

TEST(RootScopeTest, BuildsOnItsKeptObjectAndResolvesEachServiceInItsForm)
{
    GameBed bed;
    RootScope& root = bed.BuildRoot();
    // An assertion that ends the test, since the resolver is dereferenced below and is of use only
    // on a built root.
    ASSERT_TRUE(root.IsBuilt());
    // The runtime's services hand out this very root, compared by address and not just by type.
    EXPECT_EQ(bed.Runtime.GetServices().TryGet<RootScope>(), &root);
    Engine::DI::IObjectResolver& scope = *root.Resolver();

    EXPECT_NE(scope.Resolve<Services::GlobalContextService>(), nullptr);
    EXPECT_NE(scope.Resolve<Services::GameSaveService>(), nullptr);
    // One interface only: the storage and the platform's event service.
    EXPECT_NE(scope.Resolve<Core::Services::ISaveStorage>(), nullptr);
    EXPECT_NE(scope.Resolve<Core::Services::Platform::IPlatformEventService>(), nullptr);
    // The concrete class behind the event service is not registered under its own type, so code
    // has to ask for the interface. TryResolve is used because the expected answer is null.
    EXPECT_EQ(scope.TryResolve<Core::Services::Platform::DummyPlatformEventService>(), nullptr);
    // Building the root has already set the frame rate on the platform; no frame has been stepped
    // yet.
    EXPECT_EQ(bed.Platform.App().GetTargetFrameRate(), 60);

    // Neither root nor scope may be used from here on, as both are references to what goes away
    // with the object.
    Engine::Destroy(root.GetSceneObject());
    // The lookup is made after a full step, which gives the destruction a frame to be carried out.
    bed.Step();
    EXPECT_EQ(bed.Runtime.GetServices().TryGet<RootScope>(), nullptr);
}

}  // namespace
}  // namespace Quorvane::Testing
