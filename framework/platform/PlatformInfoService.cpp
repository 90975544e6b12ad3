/*
 * Reports platform and player facts to analytics as user properties and answers questions about
 * the platform's id. The facts come from two injected providers, so another platform is supported
 * by registering other providers.
 */
#include "framework/platform/PlatformInfoService.h"

#include <algorithm>
#include <cctype>

namespace Quorvane::Core::Services::Platform
{

StandardPlatformInfoProvider::StandardPlatformInfoProvider(std::shared_ptr<Engine::Application> application)
    : _application(std::move(application))
{
}

std::string StandardPlatformInfoProvider::GetPlatformId() const
{
    return "GooglePlay";
}

std::string StandardPlatformInfoProvider::GetPlatformDevice() const
{
    return _application->GetDeviceTypeName();
}

PlatformInfoService::PlatformInfoService(std::shared_ptr<Analytics::AnalyticsService> analytics,
                                         std::shared_ptr<IPlatformInfoProvider> platformInfo,
                                         std::shared_ptr<IPlatformPlayerInfoProvider> playerInfo)
    : _analytics(std::move(analytics))
    , _platformInfo(std::move(platformInfo))
    , _playerInfo(std::move(playerInfo))
{
}

void PlatformInfoService::Install(Engine::DI::ContainerBuilder& builder)
{
    // The analytics service and the player info provider that the constructor also needs are not
    // registered here. They must come from elsewhere, for example
    // DummyPlatformPlayerInfoProvider::Install.
    builder.Register<StandardPlatformInfoProvider>().AsSelf().As<IPlatformInfoProvider>();
    builder.Register<PlatformInfoService>().AsSelf();
}

void PlatformInfoService::Initialize()
{
    // Sends the values as they are at this moment; a paying status that changes later is not sent
    // again by this method.
    _analytics->SetUserProperty("platform_id", _platformInfo->GetPlatformId());
    _analytics->SetUserProperty("platform_device", _platformInfo->GetPlatformDevice());
    _analytics->SetUserProperty("platform_paying_status",
                                std::string(ToString(_playerInfo->GetPlayerPayingStatus())));
}

bool PlatformInfoService::IsVk() const
{
    std::string id = GetPlatformId();
    // Lowercases a local copy, so "VK" and "Vk" both match. The lambda takes unsigned char because
    // std::tolower is undefined for negative values other than EOF.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id == "vk";
}

}  // namespace Quorvane::Core::Services::Platform
