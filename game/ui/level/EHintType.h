#pragma once

#include <cstdint>

namespace Quorvane::UI::CoreGame
{

// The hint bubble an interactive object's state shows the player. Stored as a 32-bit integer.
enum class EHintType : std::int32_t
{
    None = 0,
    Standard = 10,
    PathError = 20,
    NoResources = 30,
    Secret = 40,
};

}  // namespace Quorvane::UI::CoreGame
