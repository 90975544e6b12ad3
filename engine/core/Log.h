#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Object;

enum class ELogLevel
{
    Trace,
    Info,
    Warning,
    Error,
};

const char* ToString(ELogLevel level);

struct LogEntry
{
    ELogLevel Level = ELogLevel::Info;
    std::string Message;
    // The engine object the message is about, when the caller gave one. Only its id and name are
    // kept: an entry never keeps an object alive.
    std::int64_t ContextId = 0;
    std::string ContextName;
};

class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[Level] message" lines to standard error.
class ConsoleLogSink final : public ILogSink
{
public:
    void Write(const LogEntry& entry) override;
};

// Keeps every entry it receives; tests assert on log lines through it.
class CaptureLogSink final : public ILogSink
{
public:
    void Write(const LogEntry& entry) override;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(ELogLevel level) const;
    // Number of entries of `level` whose message contains `text`.
    int Count(ELogLevel level, std::string_view text = {}) const;
    bool Contains(ELogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

// The engine log: the one process-wide sink list. The console sink is attached by default;
// `ResetForTests` restores that state.
class Log
{
public:
    static void Write(ELogLevel level, std::string message, const Object* context = nullptr);

    static void Trace(std::string message, const Object* context = nullptr);
    static void Info(std::string message, const Object* context = nullptr);
    static void Warning(std::string message, const Object* context = nullptr);
    static void Error(std::string message, const Object* context = nullptr);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Switches the default console sink on or off.
    static void SetConsoleEnabled(bool enabled);
    static void ResetForTests();
};

// Attaches a capture sink for its lifetime, optionally muting the console meanwhile.
class ScopedLogCapture
{
public:
    explicit ScopedLogCapture(bool muteConsole = true);
    ~ScopedLogCapture();

    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& Sink() { return *_sink; }
    const CaptureLogSink* operator->() const { return _sink.get(); }
    CaptureLogSink* operator->() { return _sink.get(); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
    bool _mutedConsole;
};

}  // namespace Engine
