#pragma once

#include <string_view>

namespace Quorvane::Common
{

// The code module of every type the game registers. Stored texts name their types with it
// ("Common.SaveObject, Quorvane"), so it never changes once a save or settings file exists.
inline constexpr std::string_view TypeModuleName = "Quorvane";

}  // namespace Quorvane::Common
