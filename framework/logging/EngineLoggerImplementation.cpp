/*
 * Hands each message to the engine log call its level selects, with Trace and Info sharing one
 * call.
 */
#include "framework/logging/EngineLoggerImplementation.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace Quorvane::Logging
{

void EngineLoggerImplementation::Log(Log::ELogLevel logLevel, const std::string& message,
                                     const Engine::Object* context)
{
    // Every case returns, so the throw below is reached only by a value cast from outside the four
    // enumerators. A new level needs its own case here, or logging at it throws.
    switch (logLevel)
    {
        case Log::ELogLevel::Trace:
        case Log::ELogLevel::Info:
            Engine::Log::Info(message, context);
            return;
        case Log::ELogLevel::Warning:
            Engine::Log::Warning(message, context);
            return;
        case Log::ELogLevel::Error:
            Engine::Log::Error(message, context);
            return;
    }
    throw Engine::ArgumentOutOfRangeException(Engine::Format(
        "Specified argument was out of the range of valid values. (Parameter 'logLevel') Actual "
        "value was {0}.",
        static_cast<int>(logLevel)));
}

}  // namespace Quorvane::Logging
