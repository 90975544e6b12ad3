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
    // Built as a stand-in for the service of an area not built yet (see ScopeStep::StandIn).
    bool StandIn = false;
};

constexpr bool NotBuiltYet = false;

// A row held by a stand-in until its area is built.
constexpr DesignedStep StandInRow(std::string_view name)
{
    return {name, true, true};
}

// Asks the helpers below for the rows or steps held by stand-ins only.
constexpr bool StandInsOnly = true;

// The names of the designed rows that are built (with `standInsOnly`, of those held by stand-ins),
// in order.
inline std::vector<std::string_view> BuiltRows(std::span<const DesignedStep> designed,
                                               bool standInsOnly = false)
{
    std::vector<std::string_view> names;
    for (const DesignedStep& row : designed)
    {
        if (row.Built && (row.StandIn || !standInsOnly))
        {
            names.push_back(row.Name);
        }
    }
    return names;
}

// The names of a scope's steps (with `standInsOnly`, of its stand-in steps), in the order it runs
// them.
template <class TScope>
std::vector<std::string_view> StepNames(std::span<const Scopes::ScopeStep<TScope>> steps,
                                        bool standInsOnly = false)
{
    std::vector<std::string_view> names;
    for (const auto& step : steps)
    {
        if (step.StandIn || !standInsOnly)
        {
            names.push_back(step.Name);
        }
    }
    return names;
}

}  // namespace Quorvane::Testing
