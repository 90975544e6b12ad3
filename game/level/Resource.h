#pragma once

#include <cstdint>

#include "game/level/EResourceType.h"

namespace Quorvane::Services
{

// One designer-authored amount of one resource, inside states and settings.
struct Resource
{
    std::int32_t Count = 0;
    EResourceType Type = EResourceType::Food;
};

}  // namespace Quorvane::Services
