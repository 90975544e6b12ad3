/*
 * Converts between paying statuses and their names, with ToString as the one source of spellings:
 * ParsePayingStatus compares its input with the names ToString gives, so a renamed status changes
 * what is accepted as well as what is reported.
 */
#include "framework/platform/PlaygamaExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Quorvane::Core::Services::Platform
{

namespace
{
// ParsePayingStatus searches only this list, so a status left out here reads as Unknown even when
// ToString names it.
constexpr std::array<EPayingStatus, 4> AllStatuses = {EPayingStatus::Unknown, EPayingStatus::NotPaying,
                                                      EPayingStatus::PartiallyPaying, EPayingStatus::Paying};

std::string Lower(std::string_view text)
{
    std::string lower;
    lower.reserve(text.size());
    for (const char c : text)
    {
        if (c != '_')
        {
            // Without the cast to unsigned char, a negative char would make std::tolower
            // undefined.
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return lower;
}
}  // namespace

std::string PlaygamaExtensions::PlaygamaBridgeGetPlayerPayingStatus()
{
    return {};
}

EPayingStatus PlaygamaExtensions::GetPlayerPayingStatus()
{
    return ParsePayingStatus(PlaygamaBridgeGetPlayerPayingStatus());
}

EPayingStatus PlaygamaExtensions::ParsePayingStatus(std::string_view text)
{
    const std::string wanted = Lower(text);
    // Both sides pass through Lower, so "PARTIALLY_PAYING" and "PartiallyPaying" each become
    // "partiallypaying" and match.
    const auto found = std::find_if(AllStatuses.begin(), AllStatuses.end(),
                                    [&](EPayingStatus status) { return Lower(ToString(status)) == wanted; });
    return found == AllStatuses.end() ? EPayingStatus::Unknown : *found;
}

const char* ToString(EPayingStatus status)
{
    switch (status)
    {
        case EPayingStatus::NotPaying:
            return "NotPaying";
        case EPayingStatus::PartiallyPaying:
            return "PartiallyPaying";
        case EPayingStatus::Paying:
            return "Paying";
        case EPayingStatus::Unknown:
            // Falls to the shared return, which also covers a number outside the enumerators.
            break;
    }
    return "Unknown";
}

}  // namespace Quorvane::Core::Services::Platform
