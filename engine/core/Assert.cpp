/*
 * Logs the failed condition, its message and source position as one error line, then aborts the
 * process, so control never returns to the caller.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace Engine::Detail
{

void AssertFailed(std::string_view condition, std::string_view message, std::source_location location)
{
    Log::Error("Assertion failed: " + std::string(message) + " (" + std::string(condition) + " at " +
               location.file_name() + ":" + std::to_string(location.line()) + ")");
    std::abort();
}

}  // namespace Engine::Detail
