/*
 * Routes log entries from any caller to the console and to attached sinks. The level shortcuts end
 * in Log::Write, which builds one entry, copies the current sink list under a lock and then calls
 * the sinks in turn. The list and the console switch live in a single shared state that the other
 * Log methods change under the same lock. ScopedLogCapture adds its own sink to that list and
 * removes it when it goes out of scope.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Object.h"

namespace Engine
{

namespace
{

struct LogState
{
    std::mutex Mutex;
    std::vector<std::shared_ptr<ILogSink>> Sinks;
    std::shared_ptr<ConsoleLogSink> Console = std::make_shared<ConsoleLogSink>();
    bool ConsoleEnabled = true;
};

// Built on first use, so code that logs during static initialisation still finds a complete state.
LogState& State()
{
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(ELogLevel level)
{
    switch (level)
    {
        case ELogLevel::Trace:
            return "Trace";
        case ELogLevel::Info:
            return "Info";
        case ELogLevel::Warning:
            return "Warning";
        case ELogLevel::Error:
            return "Error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

void ConsoleLogSink::Write(const LogEntry& entry)
{
    std::cerr << '[' << ToString(entry.Level) << "] " << entry.Message;
    if (!entry.ContextName.empty())
    {
        std::cerr << " (" << entry.ContextName << ')';
    }
    std::cerr << '\n';
}

void CaptureLogSink::Write(const LogEntry& entry)
{
    // The sink has its own lock because Log::Write calls it after releasing the shared one.
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CaptureLogSink::Entries() const
{
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> CaptureLogSink::Messages(ELogLevel level) const
{
    std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& entry : _entries)
    {
        if (entry.Level == level)
        {
            result.push_back(entry.Message);
        }
    }
    return result;
}

// An empty text is found in every message, so the default argument counts by level alone.
int CaptureLogSink::Count(ELogLevel level, std::string_view text) const
{
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& entry) {
                                              return entry.Level == level &&
                                                     entry.Message.find(text) != std::string::npos;
                                          }));
}

void CaptureLogSink::Clear()
{
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void Log::Write(ELogLevel level, std::string message, const Object* context)
{
    LogEntry entry;
    entry.Level = level;
    entry.Message = std::move(message);
    // Without a context the id stays 0, which no object has because ids start at 1.
    if (context != nullptr)
    {
        entry.ContextId = context->GetInstanceId();
        entry.ContextName = context->GetName();
    }

    // Sinks are copied out so that a sink may log or detach itself while writing.
    std::vector<std::shared_ptr<ILogSink>> sinks;
    {
        // The lock must end before the sinks run: the mutex is not recursive, so a sink that logs
        // would deadlock. A sink removed meanwhile stays alive through the copy and may still
        // receive this entry.
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        sinks = state.Sinks;
        if (state.ConsoleEnabled)
        {
            // The console goes first, ahead of sinks in the order they were added.
            sinks.insert(sinks.begin(), state.Console);
        }
    }
    for (const auto& sink : sinks)
    {
        sink->Write(entry);
    }
}

void Log::Trace(std::string message, const Object* context)
{
    Write(ELogLevel::Trace, std::move(message), context);
}

void Log::Info(std::string message, const Object* context)
{
    Write(ELogLevel::Info, std::move(message), context);
}

void Log::Warning(std::string message, const Object* context)
{
    Write(ELogLevel::Warning, std::move(message), context);
}

void Log::Error(std::string message, const Object* context)
{
    Write(ELogLevel::Error, std::move(message), context);
}

// A sink added twice receives each entry twice; one RemoveSink drops both.
void Log::AddSink(std::shared_ptr<ILogSink> sink)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    std::erase(state.Sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.ConsoleEnabled = enabled;
}

void Log::ResetForTests()
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Sinks.clear();
    state.ConsoleEnabled = true;
}

ScopedLogCapture::ScopedLogCapture(bool muteConsole)
    : _sink(std::make_shared<CaptureLogSink>())
    , _mutedConsole(muteConsole)
{
    // Attached before the console is muted, so an entry logged in between still reaches a sink.
    Log::AddSink(_sink);
    if (_mutedConsole)
    {
        Log::SetConsoleEnabled(false);
    }
}

ScopedLogCapture::~ScopedLogCapture()
{
    Log::RemoveSink(_sink);
    if (_mutedConsole)
    {
        Log::SetConsoleEnabled(true);
    }
}

}  // namespace Engine
