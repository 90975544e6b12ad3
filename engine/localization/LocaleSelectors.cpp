/*
 * Picks the startup locale from the player's stored choice by looking its text up among the
 * available locales.
 */
#include "engine/localization/LocaleSelectors.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Preferences.h"

namespace Engine::Localization
{

PreferencesLocaleSelector::PreferencesLocaleSelector(const Preferences& preferences, std::string key)
    : _preferences(preferences)
    , _key(std::move(key))
{
}

std::optional<Locale> PreferencesLocaleSelector::SelectStartupLocale(std::span<const Locale> available)
{
    const std::string stored = _preferences.GetString(_key);
    if (stored.empty())
    {
        return std::nullopt;
    }
    // Compares the whole display name exactly: "Deutsch (de)" matches, "de" does not. A stored
    // language no longer offered gives none.
    const auto match = std::ranges::find(available, stored, &Locale::DisplayName);
    if (match == available.end())
    {
        return std::nullopt;
    }
    return *match;
}

}  // namespace Engine::Localization
