#pragma once

#include <source_location>
#include <string_view>

namespace Engine::Detail
{
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message,
                               std::source_location location);
}  // namespace Engine::Detail

// A programmer error inside the engine: logs the message at Error and aborts. Never used for
// outside data, which is logged and defaulted instead.
#define ENGINE_ASSERT(condition, message)                                                           \
    do                                                                                              \
    {                                                                                               \
        if (!(condition))                                                                           \
        {                                                                                           \
            ::Engine::Detail::AssertFailed(#condition, (message), std::source_location::current()); \
        }                                                                                           \
    } while (false)
