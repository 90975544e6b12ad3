/*
 * Checks how a LocalizedStringTable turns a table name into the selected locale's StringTable,
 * either by subscription or as a task. The fixture puts a system on the runtime's services but
 * leaves it uninitialised, so that tests can subscribe or ask before the tables are read.
 * Initialize then starts the system and steps one frame, after which waiting tasks are complete
 * and subscribers have been called. Later SelectLocale calls reach subscribers without another
 * frame. The last test replaces the system to cover failure, cancellation and absence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/localization/LocalizationSystem.h"
#include "engine/localization/LocalizedStringTable.h"
#include "tests/engine/localization/FakeStringTableLoader.h"

namespace Engine::Localization
{
namespace
{

const char* const EnglishFile = R"json({
    "code": "en", "name": "English (en)",
    "tables": { "Strings": { "ok": "OK" }, "Tutorial": { "tap": "Tap here" } }
})json";
const char* const GermanFile = R"json({
    "code": "de", "name": "Deutsch (de)", "tables": { "Strings": { "ok": "Gut" } }
})json";

// A system on the runtime's services, not yet initialised.
class LocalizedStringTableTest : public ::testing::Test
{
protected:
    LocalizedStringTableTest()
        : _system(std::make_shared<Testing::FakeLoader>(
              std::vector<LocaleSource>{{"en.json", EnglishFile}, {"de.json", GermanFile}}))
    {
        _runtime.GetServices().Set(&_system);
    }
    // The destructor body runs before the members are destroyed, so the services let go of _system
    // while it still exists.
    ~LocalizedStringTableTest() override { _runtime.GetServices().Set<LocalizationSystem>(nullptr); }

    void Initialize()
    {
        // The task is dropped here; the outcome is checked through IsInitialized after the frame
        // has run.
        _system.Initialize().Forget();
        _runtime.Step(0.1f);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(_system.IsInitialized());
    }

    // "<locale>:<table>:<text of key>" of each table heard.
    static std::string Describe(const StringTable* table, const char* key)
    {
        // The table must not be null. A key it lacks is written as "-", as in "de:Tutorial:-".
        return table->LocaleCode() + ":" + table->Name() + ":" + std::string(table->Find(key).value_or("-"));
    }

    ScopedLogCapture _log;
    Runtime _runtime;
    // Declared last and so destroyed first, while the runtime still exists.
    LocalizationSystem _system;
};

TEST_F(LocalizedStringTableTest, TableChangedFollowsTheSelectedLocaleFromTheStartUpLocaleOn)
{
    // Without a name the handle reads the "Strings" table, as the expected texts show.
    const LocalizedStringTable strings;
    std::vector<std::string> early;
    auto earlySubscription = strings.TableChanged().Subscribe([&](const StringTable* table)
                                                              { early.push_back(Describe(table, "ok")); });
    // Subscribing before a locale is selected calls nobody; the first call comes during
    // Initialize.
    EXPECT_TRUE(early.empty());

    Initialize();
    EXPECT_EQ(early, std::vector<std::string>{"en:Strings:OK"});

    // A subscriber that comes once a locale is selected hears the current table at once.
    std::vector<std::string> late;
    const LocalizedStringTable tutorial("Tutorial");
    auto lateSubscription = tutorial.TableChanged().Subscribe([&](const StringTable* table)
                                                              { late.push_back(Describe(table, "tap")); });
    EXPECT_EQ(late, std::vector<std::string>{"en:Tutorial:Tap here"});

    ASSERT_TRUE(_system.SelectLocale("de"));
    // Ends the first subscription between two switches: early stays at two entries, while late
    // also hears the return to English.
    earlySubscription->Dispose();
    ASSERT_TRUE(_system.SelectLocale("en"));
    EXPECT_EQ(early, (std::vector<std::string>{"en:Strings:OK", "de:Strings:Gut"}));
    // German has no tutorial table: it reads as an empty one, so the key is missing there.
    EXPECT_EQ(late,
              (std::vector<std::string>{"en:Tutorial:Tap here", "de:Tutorial:-", "en:Tutorial:Tap here"}));
}

TEST_F(LocalizedStringTableTest, GetTableWaitsForTheInitialisationAndThenAnswersAtOnce)
{
    const LocalizedStringTable strings;
    Task<const StringTable*> early = strings.GetTable();
    EXPECT_FALSE(early.IsCompleted());

    Initialize();
    ASSERT_EQ(early.Status(), ETaskStatus::Succeeded);
    // Compares pointers: the task yields the very table that the system holds, not a copy.
    EXPECT_EQ(early.GetResult(), _system.FindTable("Strings", "en"));

    ASSERT_TRUE(_system.SelectLocale("de"));
    // No frame is stepped after the switch, so the task has to be complete when it is returned.
    Task<const StringTable*> now = strings.GetTable();
    ASSERT_TRUE(now.IsCompleted());
    EXPECT_EQ(now.GetResult(), _system.FindTable("Strings", "de"));

    // The stand-in for a missing table is one table per locale, handed out again and again.
    const LocalizedStringTable missing("Credits");
    Task<const StringTable*> first = missing.GetTable();
    Task<const StringTable*> second = missing.GetTable();
    EXPECT_EQ(first.GetResult(), second.GetResult());
    // Neither file has "Credits", yet the answer is a table and not null; it bears the code of the
    // locale selected at the time.
    EXPECT_EQ(first.GetResult()->LocaleCode(), "de");
    EXPECT_EQ(first.GetResult()->Size(), 0u);
}

TEST_F(LocalizedStringTableTest, WithoutAnUsableSystemThereIsNoTable)
{
    LocalizationSystem empty(std::make_shared<Testing::FakeLoader>(std::vector<LocaleSource>{}));
    _runtime.GetServices().Set(&empty);
    // Nothing here calls Initialize on `empty`: the request and one frame are enough for the task
    // to fail. The loader gives no locales, so there is none to select.
    Task<const StringTable*> waiting = LocalizedStringTable().GetTable();
    _runtime.Step(0.1f);
    EXPECT_EQ(waiting.Status(), ETaskStatus::Faulted);
    // The failure is kept in the task and thrown when the result is read.
    EXPECT_THROW(waiting.GetResult(), InvalidOperationException);

    // A system destroyed before it initialised ends the wait as cancelled.
    Task<const StringTable*> abandoned;
    {
        LocalizationSystem doomed(std::make_shared<Testing::FakeLoader>(std::vector<LocaleSource>{}, true));
        _runtime.GetServices().Set(&doomed);
        // The task is declared outside the block so that its status can be read after the system
        // is gone.
        abandoned = LocalizedStringTable().GetTable();
        // Cleared before the block ends, so that the services do not keep a pointer to a destroyed
        // system.
        _runtime.GetServices().Set<LocalizationSystem>(nullptr);
    }
    EXPECT_EQ(abandoned.Status(), ETaskStatus::Canceled);

    // No system is set any more, so asking and subscribing both throw at once instead of waiting
    // for one to appear.
    EXPECT_THROW(LocalizedStringTable().GetTable().Forget(), InvalidOperationException);
    EXPECT_THROW(LocalizedStringTable().TableChanged().Subscribe([](const StringTable*) {}),
                 InvalidOperationException);
}

}  // namespace
}  // namespace Engine::Localization
