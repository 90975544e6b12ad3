#pragma once

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/platform/Preferences.h"
#include "framework/platform/PlatformInterfaces.h"

namespace Quorvane::Core::Services::Platform
{

// The player of a build without a hosting platform: an id made once and kept in the preferences
// under "PlayerId", no name, an unknown paying status.
class DummyPlatformPlayerInfoProvider : public IPlatformPlayerInfoProvider
{
public:
    using Dependencies = Engine::DI::Deps<Engine::Preferences, Engine::IRandom>;
    DummyPlatformPlayerInfoProvider(std::shared_ptr<Engine::Preferences> preferences,
                                    std::shared_ptr<Engine::IRandom> random);

    // Registers it under IPlatformPlayerInfoProvider only.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // The stored id; on the first call ever, a new GUID text is stored first. The store is not
    // saved here: the id survives a restart once any other writer saved the preferences.
    std::string GetPlayerId() override;
    // "Unknown".
    std::string GetPlayerName() const override;
    EPayingStatus GetPlayerPayingStatus() const override { return EPayingStatus::Unknown; }

private:
    std::shared_ptr<Engine::Preferences> _preferences;
    std::shared_ptr<Engine::IRandom> _random;
};

// No social features: inviting fails at once with NotSupportedException.
class DummyPlatformSocialService : public IPlatformSocialService
{
public:
    // Registers it under IPlatformSocialService only.
    static void Install(Engine::DI::ContainerBuilder& builder);

    bool IsInviteFriendSupported() const override { return false; }
    Engine::Task<void> InviteFriend(std::string header, std::string text,
                                    Engine::CancellationToken token) override;
};

// No platform to tell: the three signals do nothing.
class DummyPlatformEventService : public IPlatformEventService
{
public:
    // Registers it under IPlatformEventService only.
    static void Install(Engine::DI::ContainerBuilder& builder);

    void GameReady() override {}
    void GameplayStarted() override {}
    void GameplayStopped() override {}
};

}  // namespace Quorvane::Core::Services::Platform
