/*
 * Takes part in the choice of the start-up locale without ever choosing one, whatever locales are
 * available.
 */
#include "game/audio/CustomLocaleSelector.h"

namespace Quorvane::Services
{

std::optional<Engine::Localization::Locale> CustomLocaleSelector::SelectStartupLocale(
    std::span<const Engine::Localization::Locale> /*available*/)
{
    return std::nullopt;
}

}  // namespace Quorvane::Services
