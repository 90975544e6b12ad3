/*
 * Builds the dummy platform services in a container and checks what they report, then tests the
 * info service, the player id and the paying status text on their own. Building the scope is
 * enough to make PlatformInfoService collect the provider's values and send them to the analytics
 * backend; the test makes no explicit start call. The player id is kept in Preferences, so it
 * outlives the provider that made it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/platform/DummyPlatformServices.h"
#include "framework/platform/PlatformInfoService.h"
#include "framework/platform/PlaygamaExtensions.h"
#include "tests/support/TempFolder.h"

namespace Quorvane::Core::Services::Platform::Testing
{
namespace
{

class PropertiesBackend : public Analytics::IAnalyticsBackend
{
public:
    void SetUserId(const std::string&) override {}
    void SetDeviceId(const std::string&) override {}
    // Overwrites the earlier set, so Last holds what the latest call sent; the other calls are
    // ignored.
    void SetUserProperties(const Analytics::AnalyticsProperties& properties) override { Last = properties; }
    void LogEvent(const std::string&, const Analytics::AnalyticsProperties&) override {}
    void LogRevenue(const std::string&, std::int32_t, double, const std::string&, const std::string&,
                    const std::string&, const Analytics::AnalyticsProperties&) override
    {
    }

    Analytics::AnalyticsProperties Last;
};

TEST(PlatformInfoServiceTest, ReportsThePlatformToAnalyticsAtStartInOrder)
{
    Engine::Runtime runtime;
    const Engine::Testing::TempFolder folder;
    auto application = std::make_shared<Engine::Application>(runtime.GetLoop());
    // Set before Build, since the device is reported while the scope is built and shows up below
    // as "Handheld".
    application->SetDeviceType(Engine::EDeviceType::Handheld);
    const auto backend = std::make_shared<PropertiesBackend>();
    Engine::DI::ContainerBuilder builder;
    builder.RegisterInstance(application);
    builder.RegisterInstance(std::make_shared<Engine::Preferences>(folder.Path()));
    builder.RegisterInstance<Engine::IRandom>(std::make_shared<Engine::Random>(7));
    Analytics::AnalyticsService::Install(builder, {backend});
    PlatformInfoService::Install(builder);
    DummyPlatformPlayerInfoProvider::Install(builder);
    DummyPlatformEventService::Install(builder);
    DummyPlatformSocialService::Install(builder);
    const auto scope = builder.Build();

    // Compared as a whole: a missing or an extra property fails as much as a wrong value.
    const Analytics::AnalyticsProperties expected = {
        {"platform_id", std::string("GooglePlay")},
        {"platform_device", std::string("Handheld")},
        {"platform_paying_status", std::string("Unknown")},
    };
    EXPECT_EQ(backend->Last, expected);
    const auto service = scope->Resolve<PlatformInfoService>();
    EXPECT_EQ(service->GetPlatformId(), "GooglePlay");
    EXPECT_FALSE(service->IsVk());

    const auto social = scope->Resolve<IPlatformSocialService>();
    EXPECT_FALSE(social->IsInviteFriendSupported());
    Engine::Task<void> invite = social->InviteFriend("Join", "Play with me", {});
    // The refusal is stored in the task, so InviteFriend itself returns normally and GetResult
    // throws; the task must be complete before its result is read.
    ASSERT_TRUE(invite.IsCompleted());
    EXPECT_THROW(invite.GetResult(), Engine::NotSupportedException);
}

TEST(PlatformInfoServiceTest, IsVkForVkInAnyLetterCase)
{
    // Gives back a chosen id, so that the letter case can be varied without an application object.
    class FixedPlatform : public IPlatformInfoProvider
    {
    public:
        explicit FixedPlatform(std::string id) : _id(std::move(id)) {}
        std::string GetPlatformId() const override { return _id; }
        std::string GetPlatformDevice() const override { return "Desktop"; }

    private:
        std::string _id;
    };
    // "vkx" rules out a prefix match: the whole id has to equal vk once case is ignored.
    for (const auto& [id, expected] : std::vector<std::pair<std::string, bool>>{
             {"vk", true}, {"VK", true}, {"Vk", true}, {"GooglePlay", false}, {"vkx", false}})
    {
        // IsVk needs the platform id alone, so the other two services may be null here.
        const PlatformInfoService service(nullptr, std::make_shared<FixedPlatform>(id), nullptr);
        EXPECT_EQ(service.IsVk(), expected) << id;
    }
}

TEST(DummyPlatformPlayerInfoProviderTest, PlayerIdIsStableAcrossCallsAndARestartOfTheStore)
{
    const Engine::Testing::TempFolder folder;
    auto random = std::make_shared<Engine::Random>(11);
    std::string id;
    {
        auto preferences = std::make_shared<Engine::Preferences>(folder.Path());
        DummyPlatformPlayerInfoProvider provider(preferences, random);
        id = provider.GetPlayerId();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(provider.GetPlayerId(), id);
        EXPECT_EQ(preferences->GetString("PlayerId"), id);
        EXPECT_EQ(provider.GetPlayerName(), "Unknown");
        EXPECT_EQ(provider.GetPlayerPayingStatus(), EPayingStatus::Unknown);
        preferences->Save();  // by another writer, as the game's save does
    }
    // A second store over the same folder finds the saved id. The random generator is the same
    // object and has moved on, so a newly drawn id would not repeat the first.
    DummyPlatformPlayerInfoProvider restarted(std::make_shared<Engine::Preferences>(folder.Path()), random);
    EXPECT_EQ(restarted.GetPlayerId(), id);
}

TEST(PlaygamaExtensionsTest, ReadsThePortalsPayingStatusText)
{
    // Letter case is ignored and underscores may separate the words: "PAYING" gives Paying and
    // "not_paying" gives NotPaying. Text that matches no status falls back to Unknown.
    const std::vector<std::pair<std::string, EPayingStatus>> rows = {
        {"", EPayingStatus::Unknown},
        {"PAYING", EPayingStatus::Paying},
        {"not_paying", EPayingStatus::NotPaying},
        {"partially_paying", EPayingStatus::PartiallyPaying},
        {"Unknown", EPayingStatus::Unknown},
        {"whale", EPayingStatus::Unknown},  // outside text never throws
        {"_", EPayingStatus::Unknown},
    };
    for (const auto& [text, expected] : rows)
    {
        EXPECT_EQ(PlaygamaExtensions::ParsePayingStatus(text), expected) << text;
    }
    // With no portal set up in this test the status is Unknown as well.
    EXPECT_EQ(PlaygamaExtensions::GetPlayerPayingStatus(), EPayingStatus::Unknown);
}

}  // namespace
}  // namespace Quorvane::Core::Services::Platform::Testing
