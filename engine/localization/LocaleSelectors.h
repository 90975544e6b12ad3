#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/localization/Locale.h"

namespace Engine
{
class Preferences;
}  // namespace Engine

namespace Engine::Localization
{

// One link of the start-up locale choice. The localisation system asks its selectors in order
// once its locales are loaded; the first that names an available locale decides, and when none
// does the fallback locale is taken.
class ILocaleSelector
{
public:
    virtual ~ILocaleSelector() = default;

    // The locale to start in, taken from `available`, or none to leave the choice to the next
    // selector. A locale whose code is not among `available` counts as none.
    virtual std::optional<Locale> SelectStartupLocale(std::span<const Locale> available) = 0;
};

// Restores the player's choice: the locale whose display name is the text stored under `key` in
// the preferences. A missing key, an empty text or a name no locale carries (the game dropped a
// language) leaves the choice to the next selector.
//
// Keeps a reference to `preferences`, which must outlive the system's initialisation.
class PreferencesLocaleSelector final : public ILocaleSelector
{
public:
    PreferencesLocaleSelector(const Preferences& preferences, std::string key);

    std::optional<Locale> SelectStartupLocale(std::span<const Locale> available) override;

private:
    const Preferences& _preferences;
    std::string _key;
};

}  // namespace Engine::Localization
