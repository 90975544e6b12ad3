/*
 * Maps a resource type to its declared name with a switch that has no default, so an undeclared
 * value reaches the numeric fallback after it.
 */
#include "game/level/EResourceType.h"

namespace Quorvane::Services
{

std::string ToString(EResourceType type)
{
    switch (type)
    {
        case EResourceType::Food:
            return "Food";
        case EResourceType::Materials:
            return "Materials";
        case EResourceType::Pie:
            return "Pie";
        case EResourceType::Water:
            return "Water";
        case EResourceType::MagicDust:
            return "MagicDust";
        case EResourceType::Dust:
            return "Dust";
        case EResourceType::MagicLock:
            return "MagicLock";
        case EResourceType::Potion:
            return "Potion";
    }
    // Reached by a number cast to the type: 8 gives "8".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Quorvane::Services
