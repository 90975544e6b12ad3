/*
 * Reads the standard steady and system clocks as seconds in a double, the steady one relative to
 * its construction.
 */
#include "engine/core/Clocks.h"

#include <chrono>

namespace Engine
{

namespace
{
std::int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SteadyRealTimeClock::SteadyRealTimeClock() : _startNanoseconds(SteadyNanoseconds()) {}

double SteadyRealTimeClock::SecondsSinceStart()
{
    // Subtracting as integers first keeps precision however large the raw clock reading is.
    return static_cast<double>(SteadyNanoseconds() - _startNanoseconds) * 1e-9;
}

double SystemUtcClock::UtcNowSeconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

}  // namespace Engine
