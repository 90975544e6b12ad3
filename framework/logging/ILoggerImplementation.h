#pragma once

#include <string>

#include "framework/logging/Log.h"

namespace Engine
{
class Object;
}

namespace Quorvane::Logging
{

// The sink behind Log: receives every message, finished, at once.
class ILoggerImplementation
{
public:
    virtual ~ILoggerImplementation() = default;
    // `context` is the engine object the message concerns, or none.
    virtual void Log(Log::ELogLevel logLevel, const std::string& message, const Engine::Object* context) = 0;
};

}  // namespace Quorvane::Logging
