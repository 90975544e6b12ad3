#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/text/Format.h"

namespace Engine
{
class Object;
}

namespace Quorvane::Logging
{

class ILoggerImplementation;

// The text form of whatever a caller logs: a text, a number or a truth value (written as the
// game's composite formatting writes them), or an error (its message).
class LogText
{
public:
    LogText(const char* text) : _text(text) {}                     // NOLINT: converts like a text
    LogText(std::string text) : _text(std::move(text)) {}          // NOLINT
    LogText(std::string_view text) : _text(text) {}                // NOLINT
    LogText(const std::exception& error) : _text(error.what()) {}  // NOLINT
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, char>) LogText(T value)  // NOLINT
        : _text(Engine::Format("{0}", value))
    {
    }

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

// The game's one logging entry point. Every message of every level goes straight to one sink, the
// ILoggerImplementation given at construction: no filter, no buffer. The static calls go to the
// instance made last that is still alive (the application root scope makes it through
// InstallEngineLogger); before there is one, they go to the engine log directly, as the game's
// sink would. Main thread only.
//
// Texts: a tagged call writes "[{0}] {1}" of tag and message; Assert writes
// "Assert: {0}, {1}: {2}" of message, the calling method's bare name and the line of the call.
class Log final : public Engine::DI::IInitializable
{
public:
    enum class ELogLevel
    {
        Trace = 0,
        Info = 1,
        Warning = 2,
        Error = 3,
    };

    using Dependencies = Engine::DI::Deps<ILoggerImplementation>;

    // Registers Log and the engine sink (EngineLoggerImplementation) as singletons of the scope,
    // each as itself and its interfaces; Log, an entry point, is made when the scope is built.
    static void InstallEngineLogger(Engine::DI::ContainerBuilder& builder);

    explicit Log(std::shared_ptr<ILoggerImplementation> loggerImplementation);
    ~Log() override;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Logs "Logging initialized" at Info.
    void Initialize() override;

    // `context` is the engine object the message concerns, or none.
    void LogMessage(ELogLevel level, const LogText& message, const Engine::Object* context = nullptr);
    void LogMessage(ELogLevel level, std::string_view tag, const LogText& message,
                    const Engine::Object* context = nullptr);

    static void Trace(const LogText& message, const Engine::Object* context = nullptr);
    static void TraceTag(std::string_view tag, const LogText& message,
                         const Engine::Object* context = nullptr);
    static void Info(const LogText& message, const Engine::Object* context = nullptr);
    static void InfoTag(std::string_view tag, const LogText& message,
                        const Engine::Object* context = nullptr);
    static void Warning(const LogText& message, const Engine::Object* context = nullptr);
    static void WarningTag(std::string_view tag, const LogText& message,
                           const Engine::Object* context = nullptr);
    static void Error(const LogText& message, const Engine::Object* context = nullptr);
    static void ErrorTag(std::string_view tag, const LogText& message,
                         const Engine::Object* context = nullptr);
    // As Error. (The development overlay some editors show for it has no place in this build.)
    static void Fatal(const LogText& message, const Engine::Object* context = nullptr);

    // Logs at Error when `flag` is false; answers `flag` unchanged. The caller's method and line
    // are filled in at the call site.
    static bool Assert(bool flag, std::string_view message,
                       std::source_location caller = std::source_location::current());
    // "DBG: {0}: {1}" of the caller's method and line, at Trace.
    static void Dbg(std::source_location caller = std::source_location::current());
    // "DBG: {0} {1}: {2}" of `obj`, the caller's method and line, at Trace.
    static void DbgVar(const LogText& obj, std::source_location caller = std::source_location::current());
    // Drops the message: development notes that never reach a build.
    static void DevInfo(const LogText& message);

private:
    // The bare name of the method a source location lies in: "Quorvane::Map::MapService::Open(int)"
    // gives "Open"; inside a lambda, the method that holds the lambda.
    static std::string MethodName(std::string_view functionName);
    static void Write(ELogLevel level, const std::string& text, const Engine::Object* context);

    std::shared_ptr<ILoggerImplementation> _loggerImplementationImpl;
};

}  // namespace Quorvane::Logging
