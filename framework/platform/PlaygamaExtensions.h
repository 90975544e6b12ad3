#pragma once

#include <string>
#include <string_view>

namespace Quorvane::Core::Services::Platform
{

enum class EPayingStatus
{
    Unknown = 0,
    NotPaying = 1,
    PartiallyPaying = 2,
    Paying = 3,
};

// The game's reading of the web portal's bridge. No portal is attached to this build, so the
// bridge answers an empty text.
struct PlaygamaExtensions
{
    // The bridge's paying-status text of the player; empty without a portal.
    static std::string PlaygamaBridgeGetPlayerPayingStatus();
    // The bridge's status as a value.
    static EPayingStatus GetPlayerPayingStatus();
    // A portal text as a status: "_" removed, then the value's name in any letter case
    // ("not_paying" is NotPaying). The text comes from outside: an empty or unknown one reads as
    // Unknown.
    static EPayingStatus ParsePayingStatus(std::string_view text);
};

// "Unknown", "NotPaying", "PartiallyPaying" or "Paying".
const char* ToString(EPayingStatus status);

}  // namespace Quorvane::Core::Services::Platform
