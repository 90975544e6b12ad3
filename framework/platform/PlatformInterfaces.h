#pragma once

#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/platform/PlaygamaExtensions.h"

namespace Quorvane::Core::Services::Platform
{

// Which platform hosts the game (an application store or a web portal) and on what device.
class IPlatformInfoProvider
{
public:
    virtual ~IPlatformInfoProvider() = default;
    virtual std::string GetPlatformId() const = 0;
    virtual std::string GetPlatformDevice() const = 0;
};

// The player as the hosting platform knows them.
class IPlatformPlayerInfoProvider
{
public:
    virtual ~IPlatformPlayerInfoProvider() = default;
    virtual std::string GetPlayerId() = 0;
    virtual std::string GetPlayerName() const = 0;
    virtual EPayingStatus GetPlayerPayingStatus() const = 0;
};

// The platform's social features. Callers ask IsInviteFriendSupported before inviting.
class IPlatformSocialService
{
public:
    virtual ~IPlatformSocialService() = default;
    virtual bool IsInviteFriendSupported() const = 0;
    virtual Engine::Task<void> InviteFriend(std::string header, std::string text,
                                            Engine::CancellationToken token) = 0;
};

// Milestones the hosting platform is told about.
class IPlatformEventService
{
public:
    virtual ~IPlatformEventService() = default;
    virtual void GameReady() = 0;
    virtual void GameplayStarted() = 0;
    virtual void GameplayStopped() = 0;
};

}  // namespace Quorvane::Core::Services::Platform
