/*
 * Registers three platform services that work without a hosting platform and implements their
 * methods that need more than a constant or an empty body. The player's id is the only state, and
 * it lives in the preferences rather than in the object, so every provider sharing that store
 * answers the same id.
 */
#include "framework/platform/DummyPlatformServices.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/platform/Guid.h"

namespace Quorvane::Core::Services::Platform
{

namespace
{
// Names stored data: changing it would leave existing ids unread and give those players new ones.
constexpr const char* PlayerIdKey = "PlayerId";
}

DummyPlatformPlayerInfoProvider::DummyPlatformPlayerInfoProvider(
    std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::IRandom> random)
    : _preferences(std::move(preferences))
    , _random(std::move(random))
{
}

void DummyPlatformPlayerInfoProvider::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<DummyPlatformPlayerInfoProvider>().As<IPlatformPlayerInfoProvider>();
}

std::string DummyPlatformPlayerInfoProvider::GetPlayerId()
{
    if (!_preferences->HasKey(PlayerIdKey))
    {
        _preferences->SetString(PlayerIdKey, Engine::NewGuid(*_random));
    }
    return _preferences->GetString(PlayerIdKey);
}

std::string DummyPlatformPlayerInfoProvider::GetPlayerName() const
{
    return "Unknown";
}

void DummyPlatformSocialService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<DummyPlatformSocialService>().As<IPlatformSocialService>();
}

Engine::Task<void> DummyPlatformSocialService::InviteFriend(std::string, std::string,
                                                            Engine::CancellationToken)
{
    // The failure travels in the returned task instead of being thrown at the call, so it reaches
    // the caller where the task is awaited.
    return Engine::Task<void>::FromException(std::make_exception_ptr(
        Engine::NotSupportedException("Inviting friends is not supported on this platform")));
}

void DummyPlatformEventService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<DummyPlatformEventService>().As<IPlatformEventService>();
}

}  // namespace Quorvane::Core::Services::Platform
