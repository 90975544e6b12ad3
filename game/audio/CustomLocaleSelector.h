#pragma once

#include <optional>
#include <span>

#include "engine/localization/LocaleSelectors.h"

namespace Quorvane::Services
{

// The game's own first say in the start-up language. It has no rule of its own yet and always
// answers none, so the selectors after it choose (the player's stored choice, then the fallback).
class CustomLocaleSelector final : public Engine::Localization::ILocaleSelector
{
public:
    std::optional<Engine::Localization::Locale> SelectStartupLocale(
        std::span<const Engine::Localization::Locale> available) override;
};

}  // namespace Quorvane::Services
