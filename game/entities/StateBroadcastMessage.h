#pragma once

#include <string>

namespace Quorvane::Entities
{

// A message one of the level's objects publishes on the level's bus and others wait for.
struct StateBroadcastMessage
{
    std::string Message;
};

}  // namespace Quorvane::Entities
