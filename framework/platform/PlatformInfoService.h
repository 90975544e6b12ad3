#pragma once

#include <memory>
#include <string>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/platform/Application.h"
#include "framework/analytics/AnalyticsService.h"
#include "framework/core/CoreObject.h"
#include "framework/platform/PlatformInterfaces.h"

namespace Quorvane::Core::Services::Platform
{

// The phone build's platform: an application store, on the device the engine reports.
class StandardPlatformInfoProvider : public IPlatformInfoProvider
{
public:
    using Dependencies = Engine::DI::Deps<Engine::Application>;
    explicit StandardPlatformInfoProvider(std::shared_ptr<Engine::Application> application);

    // "GooglePlay".
    std::string GetPlatformId() const override;
    // "Unknown", "Handheld", "Console" or "Desktop".
    std::string GetPlatformDevice() const override;

private:
    std::shared_ptr<Engine::Application> _application;
};

// Reports the hosting platform to analytics once, when the root scope initialises, and answers
// which platform this is. Root-scope singleton.
class PlatformInfoService : public CoreObject
{
public:
    using Dependencies =
        Engine::DI::Deps<Analytics::AnalyticsService, IPlatformInfoProvider, IPlatformPlayerInfoProvider>;
    PlatformInfoService(std::shared_ptr<Analytics::AnalyticsService> analytics,
                        std::shared_ptr<IPlatformInfoProvider> platformInfo,
                        std::shared_ptr<IPlatformPlayerInfoProvider> playerInfo);

    // Registers StandardPlatformInfoProvider, then the service, each as itself and its interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Sets "platform_id", "platform_device" and "platform_paying_status" (the status's name), in
    // that order.
    void Initialize() override;

    std::string GetPlatformId() const { return _platformInfo->GetPlatformId(); }
    // True for the platform id "vk" in any letter case.
    bool IsVk() const;

private:
    std::shared_ptr<Analytics::AnalyticsService> _analytics;
    std::shared_ptr<IPlatformInfoProvider> _platformInfo;
    std::shared_ptr<IPlatformPlayerInfoProvider> _playerInfo;
};

}  // namespace Quorvane::Core::Services::Platform
