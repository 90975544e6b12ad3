#pragma once

#include <cstdint>
#include <string>

namespace Quorvane::Services
{

// The level resources a player delivers. The member names are the JSON keys of amounts and part of
// the icon addresses.
enum class EResourceType : std::int32_t
{
    Food = 0,
    Materials = 1,
    Pie = 2,
    Water = 3,
    MagicDust = 4,
    Dust = 5,
    MagicLock = 6,
    Potion = 7,
};

// The member name as declared ("MagicDust"); the number in decimal for a value without a member.
std::string ToString(EResourceType type);

}  // namespace Quorvane::Services
