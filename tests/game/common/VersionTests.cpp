/*
 * Checks version numbers, the migrations chosen by them, and the wrapping of an asynchronous task
 * as a loading task. Version text is parsed into three numbers that compare part by part; the
 * migration service then holds the version upgraded from and the running one against the ranges in
 * a registry and runs the matches in list order. The test migrations report through a global
 * pointer to a log owned by the fixture, so they can run only while a fixture is alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Application.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "game/common/GlobalContextService.h"
#include "game/save/MigrationService.h"

namespace Quorvane::Testing
{
namespace
{

using Common::GameVersion;

TEST(GameVersionTest, ParsingTable)
{
    // An empty Parsed marks text that the constructor must refuse with a format error.
    struct Case
    {
        const char* Text;
        std::string Parsed;
    };
    const Case cases[] = {
        {"1.4", "1.4.0"}, {"2.0.7.15", "2.0.7"}, {"2", "2.0.0"}, {"0.1.0", "0.1.0"}, {"", ""},
        {"1..2", ""},     {"1.2.0-beta", ""},    {"1.x", ""},    {"1.2.", ""},       {"99999999999", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        if (c.Parsed.empty())
        {
            EXPECT_THROW(GameVersion{c.Text}, Engine::FormatException);
        }
        else
        {
            EXPECT_EQ(GameVersion(c.Text).ToString(), c.Parsed);
        }
    }
}

TEST(GameVersionTest, CompareTable)
{
    struct Case
    {
        const char* Left;
        const char* Right;
        int Result;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.3", 1},  {"1.9.3", "1.10.0", -1}, {"2", "2.0.0", 0},
        {"2.0.0.9", "2.0.0", 0}, {"3.0.0", "2.99.99", 1}, {"1.2.3", "1.2.4", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Left) + " vs " + c.Right);
        EXPECT_EQ(GameVersion(c.Left).CompareTo(GameVersion(c.Right)), c.Result);
        // The operators are held against the same expected result, so they cannot drift away from
        // CompareTo.
        EXPECT_EQ(GameVersion(c.Left) >= GameVersion(c.Right), c.Result >= 0);
        EXPECT_EQ(GameVersion(c.Left) <= GameVersion(c.Right), c.Result <= 0);
    }
    try
    {
        (void)GameVersion(1, 0, 0).CompareTo(nullptr);
        FAIL() << "compared with none";
    }
    catch (const Engine::ArgumentException& error)
    {
        EXPECT_STREQ(error.what(), "Object is not a GameVersion");
    }
}

TEST(GameVersionTest, TheBuildVersionIsNumericAndABadStoredVersionReadsAsZero)
{
    // Exactly three numbers are required because parsing drops a fourth part and refuses a suffix;
    // either would break the equality with Current below.
    EXPECT_TRUE(std::regex_match(GameVersion::BuildVersion(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << GameVersion::BuildVersion();
    EXPECT_EQ(GameVersion::Current().ToString(), GameVersion::BuildVersion());
    Engine::ScopedLogCapture capture;
    // The same text makes the constructor throw; this reader turns it into zero and leaves one
    // warning that names the text.
    EXPECT_EQ(Common::ParseStoredVersionOrZero("1.2.0-beta"), GameVersion(0, 0, 0));
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Warning, "1.2.0-beta"), 1);
    EXPECT_EQ(Common::ParseStoredVersionOrZero("1.2"), GameVersion(1, 2, 0));
}

struct MigrationLog
{
    std::vector<std::string> Runs;
};
// The migrations use this without a null check. The fixture sets it in its constructor and clears
// it in its destructor.
MigrationLog* g_migrationLog = nullptr;

class FirstMigration final : public Services::IMigration
{
public:
    void Process(Engine::DI::IObjectResolver&) override { g_migrationLog->Runs.push_back("First"); }
};
class SecondMigration final : public Services::IMigration
{
public:
    void Process(Engine::DI::IObjectResolver&) override { g_migrationLog->Runs.push_back("Second"); }
};

class MigrationServiceTest : public ::testing::Test
{
protected:
    MigrationServiceTest()
    {
        g_migrationLog = &_log;
        // The four versions form two ranges with both ends included: the first pair bounds the
        // version left, the second the version reached. FirstMigration thus covers upgrades from
        // 1.0.0 through 1.2.0 that arrive at exactly 1.3.0.
        _registry->Add<FirstMigration>("FirstMigration", {"1.0.0", "1.2.0", "1.3.0", "1.3.0"});
        _registry->Add<SecondMigration>("SecondMigration", {"0.0.0", "9.0.0", "1.3.0", "2.0.0"});
    }
    ~MigrationServiceTest() override { g_migrationLog = nullptr; }

    // Plays one start of the game: versions and flags are set before the service is built, and the
    // log is cleared so that runs within a test do not mix. The log is returned as a copy, which
    // the next run cannot change.
    std::vector<std::string> Run(bool upgraded, const char* from, const char* to)
    {
        _log.Runs.clear();
        _app.SetVersion(to);
        _context->IsVersionUpgraded = upgraded;
        _context->UpgradedFromVersion = GameVersion(from);
        Engine::DI::ContainerBuilder builder;
        auto container = builder.Build();
        Services::MigrationService service(*container, _context, _app, _registry);
        service.ProcessMigrations();
        return _log.Runs;
    }

    MigrationLog _log;
    Engine::Runtime _runtime;
    // Members are built in declaration order, so the runtime must stay above the application that
    // takes its loop.
    Engine::Application _app{_runtime.GetLoop()};
    std::shared_ptr<Services::GlobalContextService> _context =
        std::make_shared<Services::GlobalContextService>();
    std::shared_ptr<Services::MigrationRegistry> _registry = std::make_shared<Services::MigrationRegistry>();
};

TEST_F(MigrationServiceTest, RunsTheMigrationsWhoseRangesHoldBothVersionsInListOrder)
{
    using Runs = std::vector<std::string>;
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(Run(true, "1.1.5", "1.3.0"), (Runs{"First", "Second"}));
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, "Processing migration FirstMigration"), 1);
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, "Migration FirstMigration processed"), 1);
    // Each line steps just outside one bound: 1.3.1 is past the target of FirstMigration, 1.2.1
    // past its source range, and 2.0.1 past the target range of SecondMigration. The last run fits
    // both but is not flagged as an upgrade, so nothing runs.
    EXPECT_EQ(Run(true, "1.1.5", "1.3.1"), (Runs{"Second"}));
    EXPECT_EQ(Run(true, "1.2.1", "1.3.0"), (Runs{"Second"}));
    EXPECT_EQ(Run(true, "1.1.5", "2.0.1"), (Runs{}));
    EXPECT_EQ(Run(false, "1.1.5", "1.3.0"), (Runs{}));
}

TEST_F(MigrationServiceTest, TheGameListIsEmptySoAVersionChangeLogsNothing)
{
    // Run hands over whatever registry the member holds at that moment, so replacing it here
    // leaves out the two test migrations.
    _registry = Services::MigrationRegistry::Game();
    Engine::ScopedLogCapture capture;
    EXPECT_TRUE(Run(true, "0.0.1", "0.1.0").empty());
    // The first letter is left off so that the search matches both Migration and migration.
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, "igration"), 0);
}

TEST(LoadingTaskTest, ToLoadingTaskIsDoneWhenTheTaskEndsEvenByFailing)
{
    Engine::Runtime runtime;
    Engine::TaskCompletionSource<int> succeeding;
    Engine::TaskCompletionSource<void> failing;
    const auto done = Services::LoadingTaskExtensions::ToLoadingTask(succeeding.GetTask());
    const auto failed = Services::LoadingTaskExtensions::ToLoadingTask(failing.GetTask());
    EXPECT_FALSE(done->IsDone);
    succeeding.SetResult(3);
    failing.SetException(std::make_exception_ptr(std::runtime_error("step failed")));
    // The tasks get a few frames to pass their end on to the loading tasks. The exception must not
    // escape from Step; it only counts as an end.
    for (int frame = 0; frame < 3; ++frame)
    {
        runtime.Step(0.016f);
    }
    EXPECT_TRUE(done->IsDone);
    EXPECT_TRUE(failed->IsDone);
}

}  // namespace
}  // namespace Quorvane::Testing
