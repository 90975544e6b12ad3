#pragma once

#include <string_view>
#include <vector>

#include "framework/platform/PlatformInterfaces.h"

namespace Quorvane::Testing
{

// The platform's event service, noting each signal in order.
class RecordingPlatformEvents final : public Core::Services::Platform::IPlatformEventService
{
public:
    std::vector<std::string_view> Calls;
    void GameReady() override { Calls.push_back("GameReady"); }
    void GameplayStarted() override { Calls.push_back("GameplayStarted"); }
    void GameplayStopped() override { Calls.push_back("GameplayStopped"); }
};

}  // namespace Quorvane::Testing
