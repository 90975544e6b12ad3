/*
 * Checks that a preference store survives saving, reloading, damaged input and the death of its
 * writer. The tests put a file in a temporary folder or leave the folder empty, construct a
 * Preferences on it, and judge the result by the log, the values read back and the files left on
 * disk. Log capture has to begin before the construction, because loading happens there. The last
 * test forks a child that saves in a loop, kills it, and lets the parent open whatever is left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "tests/support/TempFolder.h"

namespace Engine
{
namespace
{

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a store opens it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferencesTest, KeepsValuesAcrossSaveAndReload)
{
    Testing::TempFolder temp;
    const std::string folder = temp / "persistent";
    {
        ScopedLogCapture capture;
        Preferences preferences(folder);
        EXPECT_EQ(capture->Count(ELogLevel::Info, "No preferences file"), 1);
        // A first start without a file is normal, so it must not be logged as a warning.
        EXPECT_EQ(capture->Count(ELogLevel::Warning), 0);

        EXPECT_FALSE(preferences.HasKey("save"));
        EXPECT_EQ(preferences.GetString("save"), "");
        EXPECT_EQ(preferences.GetString("PlayerId", "fallback"), "fallback");
        // Quotes, a newline and a two-byte UTF-8 character all have to survive the JSON escaping
        // and come back unchanged.
        preferences.SetString("save", "{\"$type\": \"SaveObject\"}\n\"quoted\" \xC3\xA9");
        preferences.SetString("PlayerId", "first");
        preferences.SetString("PlayerId", "second");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        // Deleting a key that was never set must do nothing rather than throw.
        preferences.DeleteKey("never-there");
        EXPECT_TRUE(preferences.HasKey("PlayerId"));
        EXPECT_EQ(preferences.GetString("PlayerId", "fallback"), "second");
        ASSERT_TRUE(preferences.Save());
    }
    Preferences reloaded(folder);
    EXPECT_EQ(reloaded.GetString("save"), "{\"$type\": \"SaveObject\"}\n\"quoted\" \xC3\xA9");
    EXPECT_EQ(reloaded.GetString("PlayerId"), "second");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename(), "preferences.json");
    // The {} is the end iterator. A count of 1 shows that saving leaves no temporary file beside
    // the store.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    // The {} is the end-of-stream iterator. A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

TEST(PreferencesTest, AnUnreadableStoreIsKeptAsideBeforeAFreshOneReplacesIt)
{
    struct Case
    {
        std::string Content;
        const char* Reason;
    };
    // The first text lacks its closing brace and the fourth is valid JSON but an array. The nested
    // one is balanced, so only its depth can fail it, and 1e400 is beyond the largest double,
    // about 1.8e308.
    const Case cases[] = {
        {"{\"save\": \"{}\", \"PlayerId\": \"abc\"", "parse error"},
        {"", "parse error"},
        {"not json", "parse error"},
        {"[\"PlayerId\"]", "not a JSON object"},
        {"{\"PlayerId\": \"abc\", \"x\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         "nested deeper than 512 levels"},
        {"{\"PlayerId\": \"abc\", \"x\": 1e400}", "number overflow"},
    };
    for (const auto& c : cases)
    {
        // Cut to 40 characters, as one case is over 200,000 characters long.
        SCOPED_TRACE(c.Content.substr(0, 40));
        Testing::TempFolder temp;
        WriteFile(temp / "preferences.json", c.Content);
        ScopedLogCapture capture;
        Preferences preferences(temp.Path());
        EXPECT_EQ(capture->Count(ELogLevel::Error, c.Reason), 1);
        // The / binds tighter than the +, so the path is built first, and the closing quote of the
        // message travels inside the file name literal.
        EXPECT_EQ(capture->Count(ELogLevel::Error, "kept as '" + temp / "preferences.json.unreadable'"), 1);
        // Several cases contain a readable PlayerId, yet none of it may be used: a bad file is
        // refused whole.
        EXPECT_FALSE(preferences.HasKey("PlayerId"));

        preferences.SetString("fresh", "1");
        ASSERT_TRUE(preferences.Save());
        EXPECT_EQ(Preferences(temp.Path()).GetString("fresh"), "1");
        EXPECT_EQ(ReadFile(temp / "preferences.json.unreadable"), c.Content);
    }
}

TEST(PreferencesTest, AKeyThatDoesNotHoldTextIsDroppedWithAWarning)
{
    Testing::TempFolder temp;
    WriteFile(temp / "preferences.json", "{\"count\": 3, \"PlayerId\": \"abc\"}");
    ScopedLogCapture capture;
    Preferences preferences(temp.Path());
    EXPECT_EQ(capture->Count(ELogLevel::Warning, "Preferences key 'count' does not hold text"), 1);
    EXPECT_EQ(capture->Count(ELogLevel::Error), 0);
    EXPECT_FALSE(preferences.HasKey("count"));
    EXPECT_EQ(preferences.GetString("PlayerId"), "abc");
    // One unusable key does not make the file unreadable, so no backup is made and the other keys
    // load.
    EXPECT_FALSE(std::filesystem::exists(temp / "preferences.json.unreadable"));
}

// Each unreadable file takes the first free backup name; once ten are kept, the newest replaces
// the last, so the oldest nine stay.
TEST(PreferencesTest, BackupsOfUnreadableStoresNeverReplaceAnOlderOneUntilTenAreKept)
{
    Testing::TempFolder temp;
    const std::string file = temp / "preferences.json";
    ScopedLogCapture capture;
    // Start 0 fills .unreadable, starts 1 to 9 fill .unreadable.1 to .unreadable.9, and start 10
    // finds no free name and overwrites .9.
    for (int start = 0; start < 11; ++start)
    {
        WriteFile(file, "broken " + std::to_string(start));
        Preferences preferences(temp.Path());
        ASSERT_TRUE(preferences.Save());
    }
    EXPECT_EQ(ReadFile(file + ".unreadable"), "broken 0");
    for (int copy = 1; copy < 9; ++copy)
    {
        EXPECT_EQ(ReadFile(file + ".unreadable." + std::to_string(copy)), "broken " + std::to_string(copy));
    }
    EXPECT_EQ(ReadFile(file + ".unreadable.9"), "broken 10");
    // Ten backups and the current preferences.json.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 11);
}

TEST(PreferencesTest, FailedSaveLogsAndKeepsTheValues)
{
    Testing::TempFolder temp;
    // With a plain file at the folder's path, nothing can be created below it, so the save fails
    // whatever rights the user has.
    WriteFile(temp / "blocked", "a file where the folder should be");
    ScopedLogCapture capture;
    Preferences preferences(temp / "blocked");
    preferences.SetString("save", "data");
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(capture->Count(ELogLevel::Error, "Cannot save preferences"), 1);
    EXPECT_EQ(preferences.GetString("save"), "data");
}

// The value saved under "payload" in round `n`: its length grows with n (in cycles, so the test
// stays small), and its letter and length tie it to n.
std::string PayloadFor(int n)
{
    // Lengths run from 1 to 24,736; n = 1 gives 98 times 'b'. The letter repeats every 26 rounds
    // and the length every 256, so a pair comes back only after 3,328.
    const auto length = 1 + static_cast<std::size_t>(n % 256) * 97;
    return std::string(length, static_cast<char>('a' + n % 26));
}

// The child's whole life: continue the store's count, save, tell the parent it is running, and
// save again and again until killed.
[[noreturn]] void SaveUntilKilled(const std::string& folder, int readyPipe)
{
    // The child must not return or throw into the test runner it copied from the parent. _exit
    // also skips destructors and exit handlers, which belong to the parent.
    try
    {
        Log::SetConsoleEnabled(false);
        Preferences preferences(folder);
        // Going on from the stored count lets the parent compare rounds: the number may only grow.
        int n = std::stoi(preferences.GetString("n", "0"));
        for (int i = 0; i < 1'000'000; ++i)
        {
            ++n;
            // Both values are set before the one save, so any whole file holds a count and a
            // payload that match.
            preferences.SetString("n", std::to_string(n));
            preferences.SetString("payload", PayloadFor(n));
            preferences.Save();
            // Ready once the first save of this life is whole, so every round kills a writer that
            // is saving, however slowly a busy machine lets it start.
            const char ready = 'r';
            if (i == 0 && ::write(readyPipe, &ready, 1) != 1)
            {
                ::_exit(3);
            }
        }
        ::_exit(0);
    }
    catch (...)
    {
        ::_exit(2);
    }
}

TEST(PreferencesTest, KillingTheWriterAtAnyPointLeavesAWholeStore)
{
    Testing::TempFolder temp;
    const std::string folder = temp / "persistent";
    // A fixed seed gives the same sequence of delays in each run.
    Random random(20240611);
    int lastCount = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < 250; ++round)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ready[0]);
            SaveUntilKilled(folder, ready[1]);
        }
        ::close(ready[1]);
        // Wait until the writer runs (a failed child closes the pipe, which ends the read too),
        // then kill it somewhere within its next few saves.
        char signal = 0;
        // The read can end on a dead child only because the parent has closed its own copy of the
        // write end; otherwise it would block forever.
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 4000)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it is gone before the store is opened below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit, with 0, 2 or 3, was not ended by a signal and fails
        // here.
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the writer ended on its own in round " << round;

        ScopedLogCapture capture;
        Preferences preferences(folder);
        ASSERT_EQ(capture->Count(ELogLevel::Warning) + capture->Count(ELogLevel::Error), 0)
            << "torn store in round " << round;
        if (!preferences.HasKey("n"))
        {
            // A store without a count is acceptable only while no earlier round has seen one.
            ASSERT_EQ(lastCount, 0) << "store lost in round " << round;
            continue;
        }
        const int count = std::stoi(preferences.GetString("n"));
        ASSERT_GE(count, lastCount) << "store went back in round " << round;
        // The payload is worked out again from the count, so values from two different saves
        // cannot pass.
        ASSERT_EQ(preferences.GetString("payload"), PayloadFor(count)) << "mixed store in round " << round;
        roundsWithProgress += count > lastCount ? 1 : 0;
        lastCount = count;
    }
    // Guards against a test that never kills a writer mid-save.
    EXPECT_GT(roundsWithProgress, 30) << "the writer rarely got to save";
}

}  // namespace
}  // namespace Engine
