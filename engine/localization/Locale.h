#pragma once

#include <string>

namespace Engine::Localization
{

// One language the game is offered in. `Code` identifies it everywhere in code and content ("en",
// "de"; the flag icons are named after it in lower case); `DisplayName` is what the language
// window shows and what the player's choice is stored as ("English (en)").
struct Locale
{
    std::string Code;
    std::string DisplayName;

    friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace Engine::Localization
