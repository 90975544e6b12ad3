/*
 * Routes log messages to a sink and reduces compiler-made function names to bare method names for
 * the debug texts. Static calls finish their text first and then go through Write, which picks the
 * newest live instance from a shared list, or a fallback engine sink when the list is empty.
 * Instances enter that list on construction and leave it on destruction. The list has no lock, so
 * logging calls and the lifetimes of instances must stay on one thread.
 */
#include "framework/logging/Log.h"

#include <algorithm>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/logging/EngineLoggerImplementation.h"

namespace Quorvane::Logging
{

namespace
{

// The live instances in order of construction; the static calls use the last. Main thread only,
// like every logging call.
std::vector<Log*>& Instances()
{
    // Built on first use, so a log call made while other files' statics are being initialized
    // still finds a constructed list.
    static std::vector<Log*> instances;
    return instances;
}

// Serves calls made while no Log is alive, both before the first is built and after the last is
// destroyed.
ILoggerImplementation& FallbackSink()
{
    static EngineLoggerImplementation sink;
    return sink;
}

// The position of the '(' that opens the parameter list ending at `close`, or npos.
std::size_t MatchingOpen(std::string_view text, std::size_t close)
{
    int depth = 0;
    // Starts at `close` itself and counts nesting, so an inner list does not end the search: in
    // "F(void (*)(int))" the depth returns to 0 only at index 1. Decrementing inside the test lets
    // the unsigned index reach 0 without wrapping.
    for (std::size_t i = close + 1; i-- > 0;)
    {
        if (text[i] == ')')
        {
            ++depth;
        }
        else if (text[i] == '(' && --depth == 0)
        {
            return i;
        }
    }
    return std::string_view::npos;
}

// Drops a trailing template argument list: "Run<int>" gives "Run".
std::string_view WithoutTemplateArguments(std::string_view name)
{
    if (name.empty() || name.back() != '>')
    {
        return name;
    }
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;)
    {
        if (name[i] == '>')
        {
            ++depth;
        }
        else if (name[i] == '<' && --depth == 0)
        {
            return name.substr(0, i);
        }
    }
    // Reached when the '>' has no partner, as in "operator>", which is kept whole.
    return name;
}

// The last component of a qualified name, skipping "::" and blanks nested in template arguments
// or parentheses.
std::string_view LastComponent(std::string_view name)
{
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;)
    {
        const char c = name[i];
        if (c == '>' || c == ')')
        {
            ++depth;
        }
        else if (c == '<' || c == '(')
        {
            --depth;
        }
        else if (depth == 0 && (c == ' ' || (c == ':' && i > 0 && name[i - 1] == ':')))
        {
            // `i` is the separator's last character. In "int Outer::Run" that is the second ':' at
            // index 10, so "Run" starts at 11. A blank counts as a separator to drop the return
            // type from a name such as "int Run".
            return name.substr(i + 1);
        }
    }
    return name;
}

}  // namespace

void Log::InstallEngineLogger(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<EngineLoggerImplementation>().AsSelf().As<ILoggerImplementation>();
    builder.Register<Log>().AsSelf();
}

Log::Log(std::shared_ptr<ILoggerImplementation> loggerImplementation)
    : _loggerImplementationImpl(std::move(loggerImplementation))
{
    // Checked before the instance is listed: the destructor does not run when a constructor
    // throws, so a pointer added earlier would stay in the list and dangle.
    if (_loggerImplementationImpl == nullptr)
    {
        throw Engine::ArgumentNullException("loggerImplementation");
    }
    Instances().push_back(this);
}

Log::~Log()
{
    // Removes by value because instances may die in any order. With A and B alive, destroying B
    // sends static calls back to A, while destroying A changes nothing for them.
    std::erase(Instances(), this);
}

void Log::Initialize()
{
    LogMessage(ELogLevel::Info, "Logging initialized");
}

void Log::LogMessage(ELogLevel level, const LogText& message, const Engine::Object* context)
{
    _loggerImplementationImpl->Log(level, message.Text(), context);
}

void Log::LogMessage(ELogLevel level, std::string_view tag, const LogText& message,
                     const Engine::Object* context)
{
    _loggerImplementationImpl->Log(level, Engine::Format("[{0}] {1}", tag, message.Text()), context);
}

void Log::Write(ELogLevel level, const std::string& text, const Engine::Object* context)
{
    const auto& instances = Instances();
    if (instances.empty())
    {
        FallbackSink().Log(level, text, context);
        return;
    }
    // The text already carries its tag, so the untagged overload is used; the tagged one would add
    // a second prefix.
    instances.back()->LogMessage(level, text, context);
}

void Log::Trace(const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Trace, message.Text(), context);
}

void Log::TraceTag(std::string_view tag, const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Trace, Engine::Format("[{0}] {1}", tag, message.Text()), context);
}

void Log::Info(const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Info, message.Text(), context);
}

void Log::InfoTag(std::string_view tag, const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Info, Engine::Format("[{0}] {1}", tag, message.Text()), context);
}

void Log::Warning(const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Warning, message.Text(), context);
}

void Log::WarningTag(std::string_view tag, const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Warning, Engine::Format("[{0}] {1}", tag, message.Text()), context);
}

void Log::Error(const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Error, message.Text(), context);
}

void Log::ErrorTag(std::string_view tag, const LogText& message, const Engine::Object* context)
{
    Write(ELogLevel::Error, Engine::Format("[{0}] {1}", tag, message.Text()), context);
}

void Log::Fatal(const LogText& message, const Engine::Object* context)
{
    // The sink receives level Error, so it cannot tell a Fatal call from an Error call.
    Error(message, context);
}

bool Log::Assert(bool flag, std::string_view message, std::source_location caller)
{
    // The text is built only on failure. Execution goes on either way, so the caller must act on
    // the answer where the condition matters.
    if (!flag)
    {
        Write(ELogLevel::Error,
              Engine::Format("Assert: {0}, {1}: {2}", message, MethodName(caller.function_name()),
                             caller.line()),
              nullptr);
    }
    return flag;
}

void Log::Dbg(std::source_location caller)
{
    Write(ELogLevel::Trace,
          Engine::Format("DBG: {0}: {1}", MethodName(caller.function_name()), caller.line()), nullptr);
}

void Log::DbgVar(const LogText& obj, std::source_location caller)
{
    Write(ELogLevel::Trace,
          Engine::Format("DBG: {0} {1}: {2}", obj.Text(), MethodName(caller.function_name()), caller.line()),
          nullptr);
}

// The argument is still converted to a LogText at the call, even though nothing is written.
void Log::DevInfo(const LogText& /*message*/) {}

// Cuts from the outside in: "void Outer::Run(T) const [with T = int]" loses its suffix, then "(T)
// const", and the last component of "void Outer::Run" is "Run".
std::string Log::MethodName(std::string_view functionName)
{
    std::string_view name = functionName;
    // "void Outer::Run()::<lambda(int)>": the lambda's caller is the method that holds it.
    if (const auto lambda = name.find("::<lambda"); lambda != std::string_view::npos)
    {
        name = name.substr(0, lambda);
    }
    // "... [with T = int]" after a template's signature.
    if (const auto with = name.find(" [with "); with != std::string_view::npos)
    {
        // Has to precede the parenthesis cut: with "[with T = void(int)]" still attached, the last
        // ')' would lie in the suffix, not in the signature.
        name = name.substr(0, with);
    }
    // Cut the parameter list and whatever follows it (const, &&, noexcept).
    if (const auto close = name.rfind(')'); close != std::string_view::npos)
    {
        if (const auto open = MatchingOpen(name, close); open != std::string_view::npos)
        {
            name = name.substr(0, open);
        }
    }
    return std::string(LastComponent(WithoutTemplateArguments(name)));
}

}  // namespace Quorvane::Logging
