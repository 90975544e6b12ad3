#pragma once

#include <string>

#include "framework/logging/ILoggerImplementation.h"

namespace Quorvane::Logging
{

// The game's sink: the engine log. Trace and Info become plain entries (Engine Info), Warning and
// Error the engine's warning and error entries; the context object goes along so the console can
// name it. A level outside the four throws ArgumentOutOfRangeException naming "logLevel" and its
// value. Stateless.
class EngineLoggerImplementation final : public ILoggerImplementation
{
public:
    void Log(Log::ELogLevel logLevel, const std::string& message, const Engine::Object* context) override;
};

}  // namespace Quorvane::Logging
