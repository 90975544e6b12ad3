/*
 * Checks the static logging calls against a sink that records them, and then the sink that writes
 * to the engine log. Constructing a Log object makes it the receiver of the static calls, so the
 * fixture's Facade must be alive while a test body makes them. When a later instance ends, the
 * earlier one receives again. The last test builds a container instead, whose root scope sets up
 * the engine logger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/scene/SceneManager.h"
#include "framework/logging/EngineLoggerImplementation.h"
#include "framework/logging/ILoggerImplementation.h"
#include "framework/logging/Log.h"

namespace Quorvane::Logging
{
namespace
{

struct Entry
{
    Log::ELogLevel Level;
    std::string Message;
    // Not owned and compared by address, so an expected entry must name the very object that was
    // passed to the call.
    const Engine::Object* Context;

    friend bool operator==(const Entry&, const Entry&) = default;
};

// Keeps what reaches the sink.
class CaptureLogger final : public ILoggerImplementation
{
public:
    void Log(Log::ELogLevel logLevel, const std::string& message, const Engine::Object* context) override
    {
        Entries.push_back({logLevel, message, context});
    }
    std::vector<Entry> Entries;
};

class LogTest : public testing::Test
{
protected:
    // Declared before Facade, because members are initialized in this order and Facade takes the
    // pointer at construction.
    std::shared_ptr<CaptureLogger> Sink = std::make_shared<CaptureLogger>();
    Log Facade{Sink};
};

struct CallCase
{
    const char* Name;
    std::function<void()> Call;
    Log::ELogLevel Level;
    const char* Text;
};

TEST_F(LogTest, EveryCallReachesTheSinkAtItsLevelWithItsText)
{
    using L = Log::ELogLevel;
    // Arguments may be numbers, texts or exceptions: 42 becomes "42", 1.5 becomes "1.5" and an
    // exception gives its what() text. Fatal arrives at the sink as Error. Braces in a message
    // stay as they are.
    const std::vector<CallCase> cases = {
        {"Trace", [] { Log::Trace("walking"); }, L::Trace, "walking"},
        {"TraceTag", [] { Log::TraceTag("Path", "blocked"); }, L::Trace, "[Path] blocked"},
        {"Info", [] { Log::Info(42); }, L::Info, "42"},
        {"InfoTag", [] { Log::InfoTag("RemoteSettings", std::string("ready")); }, L::Info,
         "[RemoteSettings] ready"},
        {"Warning", [] { Log::Warning(1.5); }, L::Warning, "1.5"},
        {"WarningTag", [] { Log::WarningTag("Save", "late"); }, L::Warning, "[Save] late"},
        {"Error", [] { Log::Error(std::runtime_error("lost")); }, L::Error, "lost"},
        {"ErrorTag", [] { Log::ErrorTag("SceneLoading", "{0} braces"); }, L::Error,
         "[SceneLoading] {0} braces"},
        {"Fatal", [] { Log::Fatal("stop"); }, L::Error, "stop"},
        {"Instance", [this] { Facade.LogMessage(L::Warning, "Tag", "text"); }, L::Warning, "[Tag] text"},
    };
    for (const auto& call : cases)
    {
        // Emptied for each case, so that the comparison with one entry also catches a call that
        // logs twice.
        Sink->Entries.clear();
        call.Call();
        EXPECT_EQ(Sink->Entries, (std::vector<Entry>{{call.Level, call.Text, nullptr}})) << call.Name;
    }
}

TEST_F(LogTest, DevInfoWritesNothingAndTheContextObjectIsPassedOn)
{
    Engine::Runtime runtime;
    Engine::SceneObject& worker = runtime.GetSceneManager().CreateObject("worker");

    Log::DevInfo("note");
    Log::Info("moved", &worker);

    // One entry for two calls: DevInfo left none.
    EXPECT_EQ(Sink->Entries, (std::vector<Entry>{{Log::ELogLevel::Info, "moved", &worker}}));
}

// A method of the game that checks its input.
struct LevelLoader
{
    int ExpectedLine = 0;

    bool CheckLevel(bool valid)
    {
        // The line of the Assert call just below; the two must stay next to each other or the
        // expected number is off.
        ExpectedLine = __LINE__ + 1;
        return Log::Assert(valid, "level missing");
    }

    // A lambda inside a member template has a longer function signature than a plain method; the
    // log must still show just CheckInLambda.
    template <typename T>
    bool CheckInLambda(T valid)
    {
        const auto check = [&] { return Log::Assert(valid, "from a lambda"); };
        ExpectedLine = __LINE__ - 1;
        return check();
    }
};

TEST_F(LogTest, AssertLogsOnlyAFalseFlagWithTheCallersBareMethodNameAndLine)
{
    LevelLoader loader;

    EXPECT_TRUE(loader.CheckLevel(true));
    EXPECT_TRUE(Sink->Entries.empty());

    EXPECT_FALSE(loader.CheckLevel(false));
    // Built before the next call, which overwrites ExpectedLine.
    const std::string plain = "Assert: level missing, CheckLevel: " + std::to_string(loader.ExpectedLine);
    EXPECT_FALSE(loader.CheckInLambda(false));
    const std::string lambda = "Assert: from a lambda, CheckInLambda: " + std::to_string(loader.ExpectedLine);

    EXPECT_EQ(Sink->Entries, (std::vector<Entry>{{Log::ELogLevel::Error, plain, nullptr},
                                                 {Log::ELogLevel::Error, lambda, nullptr}}));
}

TEST_F(LogTest, TheLastLiveInstanceReceivesTheStaticCalls)
{
    auto second = std::make_shared<CaptureLogger>();
    {
        // Takes over the static calls until the block closes, then Facade gets them back.
        Log later(second);
        Log::Info("to the later one");
    }
    Log::Info("back to the first");

    EXPECT_EQ(second->Entries, (std::vector<Entry>{{Log::ELogLevel::Info, "to the later one", nullptr}}));
    EXPECT_EQ(Sink->Entries, (std::vector<Entry>{{Log::ELogLevel::Info, "back to the first", nullptr}}));
}

TEST(EngineLoggerTest, TheRootScopeLogsStartAndEveryLevelReachesTheEngineLog)
{
    Engine::Runtime runtime;
    Engine::ScopedLogCapture capture;
    Engine::SceneObject& worker = runtime.GetSceneManager().CreateObject("worker");
    Engine::DI::ContainerBuilder builder;
    Log::InstallEngineLogger(builder);
    const auto scope = builder.Build();

    Log::TraceTag("Path", "step");
    Log::Warning("slow", &worker);
    Log::Error("failed");

    const auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 4u);
    // The start message comes from building the scope, so the three calls fill entries 1 to 3.
    EXPECT_EQ(entries[0].Level, Engine::ELogLevel::Info);
    EXPECT_EQ(entries[0].Message, "Logging initialized");
    EXPECT_EQ(entries[1].Level, Engine::ELogLevel::Info);  // Trace is written like Info
    EXPECT_EQ(entries[1].Message, "[Path] step");
    EXPECT_EQ(entries[2].Level, Engine::ELogLevel::Warning);
    EXPECT_EQ(entries[2].ContextName, "worker");
    EXPECT_EQ(entries[3].Level, Engine::ELogLevel::Error);

    EngineLoggerImplementation sink;
    try
    {
        // 7 is cast in as a level the sink does not know. The error is caught by hand because its
        // message must name both the parameter and the value.
        sink.Log(static_cast<Log::ELogLevel>(7), "odd", nullptr);
        ADD_FAILURE() << "an unknown level must throw";
    }
    catch (const Engine::ArgumentOutOfRangeException& error)
    {
        EXPECT_NE(std::string(error.what()).find("'logLevel'"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("7"), std::string::npos);
    }
}

}  // namespace
}  // namespace Quorvane::Logging
