#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/scopes/SceneScope.h"

namespace Quorvane::Testing
{

// One row of a scope's registration order as the game is designed. A row whose area of the game
// does not exist yet is marked so: it joins the scope's table at its place when the area does.
struct DesignedStep
{
    std::string_view Name;
    bool Built = true;
};

constexpr bool NotBuiltYet = false;

// The names of the designed rows that are built, in order.
inline std::vector<std::string_view> BuiltRows(std::span<const DesignedStep> designed)
{
    std::vector<std::string_view> names;
    for (const DesignedStep& row : designed)
    {
        if (row.Built)
        {
            names.push_back(row.Name);
        }
    }
    return names;
}

// The names of a scope's steps, in the order it runs them.
template <class TScope>
std::vector<std::string_view> StepNames(std::span<const Scopes::ScopeStep<TScope>> steps)
{
    std::vector<std::string_view> names;
    for (const auto& step : steps)
    {
        names.push_back(step.Name);
    }
    return names;
}

}  // namespace Quorvane::Testing
