#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/ContainerBuilder.h"

namespace Engine::DI::Testing
{

// The ordered record of calls that the container tests' services write, registered as an
// instance so that every service of a scope and its children writes to the same one.
struct CallLog
{
    std::vector<std::string> Calls;

    void Add(std::string call) { Calls.push_back(std::move(call)); }
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

inline std::shared_ptr<CallLog> AddCallLog(ContainerBuilder& builder)
{
    auto log = std::make_shared<CallLog>();
    builder.RegisterInstance(log);
    return log;
}

}  // namespace Engine::DI::Testing
