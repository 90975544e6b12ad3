/*
 * Drives the save service by frames of 0.5 s over storages that record what they are asked to
 * keep. Initialize loads the document, the modify methods or Flush mark it dirty, and Tick writes
 * it once the 3 s delay since the last write has run out and no transaction is open.
 * FlushImmediately, StopTransaction and Dispose can write without waiting for a tick. The
 * fixture's loop handler ticks its own service alone, so a service made inside a test gets no
 * ticks unless a scope installs it. The last test runs the service over the preferences store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/platform/Preferences.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/LoopAwaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "framework/services/PreferencesStorage.h"
#include "framework/services/SaveService.h"
#include "framework/services/SaveTransaction.h"

namespace Quorvane::Core::Services::Testing
{
namespace
{

struct LevelRecord
{
    int Stars = 0;
    bool Passed = false;
};

// A small document: a plain value with a construction default, a text, a list of records, and a
// property whose setter refuses one value (an error the member rule does not absorb).
struct TestSave
{
    // A fresh document is recognized by 100 in the checks below; zero could also come from a blank
    // object.
    int Coins = 100;
    std::string Name;
    std::vector<LevelRecord> Levels;
    int Checked = 0;
};

// The names given here appear in the stored text as "$type" and member keys, and the members are
// written in the order of registration. Renaming or reordering them changes the text that the
// checks compare.
std::shared_ptr<Engine::Data::TypeRegistry> MakeRegistry()
{
    auto registry = std::make_shared<Engine::Data::TypeRegistry>("Quorvane");
    registry->Register<LevelRecord>("Tests.LevelRecord")
        .Field("Stars", &LevelRecord::Stars)
        .Field("Passed", &LevelRecord::Passed);
    registry->Register<TestSave>("Tests.TestSave")
        .Field("Coins", &TestSave::Coins)
        .Field("Name", &TestSave::Name)
        .Field("Levels", &TestSave::Levels)
        .Property(
            "Checked", [](const TestSave& save) { return save.Checked; },
            [](TestSave& save, int value)
            {
                if (value == 13)
                {
                    throw std::runtime_error("unlucky value");
                }
                save.Checked = value;
            });
    return registry;
}

// Keeps the text in memory and counts what the service asks of it.
class CountingStorage final : public ISaveStorage
{
public:
    // Completes within the call, so for the service a write is over as soon as it begins.
    Engine::Task<bool> Set(std::string value) override
    {
        ++Writes;
        Text = std::move(value);
        return Engine::Task<bool>::FromResult(true);
    }
    Engine::Task<std::string> Get() override
    {
        return Engine::Task<std::string>::FromResult(Text.value_or(""));
    }
    Engine::Task<bool> Has() override { return Engine::Task<bool>::FromResult(Text.has_value()); }
    Engine::Task<void> Backup(std::string text) override
    {
        Backups.push_back(std::move(text));
        return Engine::CompletedTask();
    }

    // Empty means nothing was ever stored and Has answers false; a stored "" is a separate case
    // where Has is true.
    std::optional<std::string> Text;
    int Writes = 0;
    std::vector<std::string> Backups;
};

using TestSaveService = SaveService<TestSave>;

// The service ticked by the frame loop, as its scope's tick entry point would be.
class SaveServiceTest : public ::testing::Test
{
protected:
    // Puts the stored text in place before Initialize, which reads it and finishes within the call
    // because this storage answers at once. A failed assertion leaves this helper but not the
    // calling test.
    void Start(std::optional<std::string> stored = std::nullopt)
    {
        storage->Text = std::move(stored);
        service->Initialize();
        ASSERT_TRUE(service->IsInitialized());
    }
    // Runs frames of 0.5 s.
    void Frames(int count) { runtime.Step(0.5f, count); }
    // One change written at once, so that the throttle delay starts now.
    void WriteOnce()
    {
        // Marks the document dirty; the first tick writes it, as no delay runs before the first
        // write.
        service->GetSaveObjectAndModifySync().Coins += 1;
        Frames(1);
        ASSERT_EQ(storage->Writes, 1);
    }

    Engine::Runtime runtime;
    Engine::ScopedLogCapture log;
    std::shared_ptr<CountingStorage> storage = std::make_shared<CountingStorage>();
    std::shared_ptr<TestSaveService> service = std::make_shared<TestSaveService>(storage, MakeRegistry());
    // Declared last and so destroyed first, while the service and the loop it refers to still
    // exist.
    Engine::Loop::HandlerRegistration tick =
        runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [this] { service->Tick(); });
};

TEST_F(SaveServiceTest, FirstStartGivesAFreshDocumentAndStoresNothingUntilAChangeIsFlushed)
{
    EXPECT_THROW(service->GetSaveObjectSync(), Engine::InvalidOperationException);
    Start();
    EXPECT_EQ(service->GetSaveObjectSync().Coins, 100);
    // 5 s, well past the 3 s delay, and reading alone has not made the document dirty.
    Frames(10);
    EXPECT_EQ(storage->Writes, 0);
    EXPECT_TRUE(storage->Backups.empty());

    // The call marks the document dirty before the assignment happens; the write waits for a tick
    // and so already sees 7.
    service->GetSaveObjectAndModifySync().Coins = 7;
    Frames(1);
    EXPECT_EQ(storage->Writes, 1);
    EXPECT_NE(storage->Text->find("\"Coins\": 7"), std::string::npos);
}

TEST_F(SaveServiceTest, WritesTheTypedFormBeginningWithTheRootType)
{
    Start();
    // One access is enough: changes made through the reference before the next tick go into the
    // same write.
    TestSave& save = service->GetSaveObjectAndModifySync();
    save.Name = "ann";
    save.Levels.push_back({3, true});
    Frames(1);
    EXPECT_EQ(*storage->Text, R"({
  "$type": "Tests.TestSave, Quorvane",
  "Coins": 100,
  "Name": "ann",
  "Levels": {
    "$type": "Tests.LevelRecord[], Quorvane",
    "$values": [
      {
        "$type": "Tests.LevelRecord, Quorvane",
        "Stars": 3,
        "Passed": true
      }
    ]
  },
  "Checked": 0
})");
}

// Texts that give a fresh document: which messages they log and whether they are kept aside.
TEST_F(SaveServiceTest, UnreadableTextsGiveAFreshDocumentAndAreBackedUp)
{
    struct Case
    {
        std::string Text;
        std::vector<std::string> Errors;
        bool BackedUp;
    };
    // Texts without any document are treated like a first start, with no error and no backup. A
    // refused setter value logs twice, once for the exception and once with the text that was
    // dropped.
    const std::vector<Case> cases = {
        {"null", {}, false},
        {"", {}, false},
        {"  \n", {}, false},
        {"not json {", {"JSON Error at "}, true},
        {R"({"$type": "Evil.Payload, Elsewhere", "Coins": 5})", {"JSON Error at "}, true},
        {R"({"$type": "Tests.TestSave, Quorvane", "Coins": 5, "Checked": 13})",
         {"unlucky value", "Can not deserialize data object: {\"$type\": \"Tests.TestSave"},
         true},
        // A member nested past the reader's limit, followed by another (100,000 levels end the stack
        // of a sanitizer build when parsed), and a number no double holds.
        {R"({"$type": "Tests.TestSave, Quorvane", "Name": )" + std::string(100'000, '[') +
             std::string(100'000, ']') + R"(, "Coins": 5})",
         {"JSON Error at : The JSON is nested deeper than 512 levels"},
         true},
        {R"({"$type": "Tests.TestSave, Quorvane", "Coins": 1e400})",
         {"JSON Error at : number overflow parsing '1e400'"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text.substr(0, 60));
        log->Clear();
        auto fresh = std::make_shared<CountingStorage>();
        fresh->Text = c.Text;
        auto loaded = std::make_shared<TestSaveService>(fresh, MakeRegistry());
        loaded->Initialize();

        ASSERT_TRUE(loaded->IsInitialized());
        // 100 although some texts hold "Coins": 5: nothing of a partly read document is kept.
        EXPECT_EQ(loaded->GetSaveObjectSync().Coins, 100);
        EXPECT_EQ(log->Count(Engine::ELogLevel::Error), static_cast<int>(c.Errors.size()));
        for (const std::string& error : c.Errors)
        {
            EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, error)) << error;
        }
        EXPECT_EQ(fresh->Backups, c.BackedUp ? std::vector<std::string>{c.Text} : std::vector<std::string>{});
        // The stored text stays until the first write replaces it.
        EXPECT_EQ(fresh->Text, c.Text);
        EXPECT_EQ(fresh->Writes, 0);
    }
}

TEST_F(SaveServiceTest, BadMembersAreLoggedWithTheirPathAndSkipped)
{
    // "Coins" is a text where a number belongs and keeps its default 100. The middle record names
    // a type the registry does not have, so it is dropped and the third one moves up to index 1,
    // while the error names the stored index in "Levels[1]".
    Start(R"({
  "$type": "Tests.TestSave, Quorvane",
  "Coins": "lots",
  "Name": "ann",
  "Removed": {"Anything": [1, 2]},
  "Levels": {"$type": "Tests.LevelRecord[], Quorvane", "$values": [
    {"$type": "Tests.LevelRecord, Quorvane", "Stars": 2},
    {"$type": "Evil.Payload, Elsewhere", "Stars": 9},
    {"$type": "Tests.LevelRecord, Quorvane", "Stars": 1, "Passed": true}
  ]}
})");
    const TestSave& save = service->GetSaveObjectSync();
    EXPECT_EQ(save.Coins, 100);
    EXPECT_EQ(save.Name, "ann");
    ASSERT_EQ(save.Levels.size(), 2u);
    EXPECT_EQ(save.Levels[0].Stars, 2);
    EXPECT_TRUE(save.Levels[1].Passed);
    // The extra member "Removed" is ignored without a message.
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 2);
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "JSON Error at Coins: "));
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "JSON Error at Levels[1]: "));
    EXPECT_TRUE(storage->Backups.empty());
}

TEST_F(SaveServiceTest, TwoFlushesInOneFrameGiveOneWriteOnTheNextTick)
{
    Start();
    Frames(1);
    service->Flush();
    service->Flush();
    EXPECT_EQ(storage->Writes, 0);
    Frames(1);
    EXPECT_EQ(storage->Writes, 1);
    Frames(10);
    EXPECT_EQ(storage->Writes, 1);
}

TEST_F(SaveServiceTest, AChangeWithinTheDelayIsWrittenOnTheFirstTickAfterIt)
{
    Start();
    WriteOnce();
    Frames(2);  // 1 s after the write
    service->GetSaveObjectAndModifySync().Coins = 42;
    // The sixth tick brings the 3 s delay to 0 and still does not write.
    Frames(4);
    EXPECT_EQ(storage->Writes, 1);
    Frames(1);
    EXPECT_EQ(storage->Writes, 2);
    EXPECT_NE(storage->Text->find("\"Coins\": 42"), std::string::npos);
}

TEST_F(SaveServiceTest, FlushImmediatelyWithinTheDelayOnlyMarksDirty)
{
    Start();
    WriteOnce();
    // The document was not changed, yet it counts as dirty from here and is written on the seventh
    // tick.
    service->FlushImmediately(false);
    EXPECT_EQ(storage->Writes, 1);
    Frames(6);
    EXPECT_EQ(storage->Writes, 1);
    Frames(1);
    EXPECT_EQ(storage->Writes, 2);

    // Outside the delay it writes at once.
    Frames(7);
    service->FlushImmediately(false);
    EXPECT_EQ(storage->Writes, 3);
}

TEST_F(SaveServiceTest, ATransactionLongerThanTheDelayWritesOnceAtItsEnd)
{
    Start();
    WriteOnce();
    service->StartTransaction();
    // Eight frames are 4 s, so the delay runs out inside the loop and the open transaction alone
    // holds the writes back. The last value is 200 + 7 = 207.
    for (int i = 0; i < 8; ++i)
    {
        service->GetSaveObjectAndModifySync().Coins = 200 + i;
        Frames(1);
    }
    EXPECT_EQ(storage->Writes, 1);
    service->StopTransaction();
    EXPECT_EQ(storage->Writes, 2);
    EXPECT_NE(storage->Text->find("\"Coins\": 207"), std::string::npos);
    Frames(10);
    EXPECT_EQ(storage->Writes, 2);
}

TEST_F(SaveServiceTest, StopEndsTheTransactionHoweverOftenItStarted)
{
    Start();
    WriteOnce();
    service->StartTransaction();
    // Does not nest: the one stop below ends both.
    service->StartTransaction();
    service->StopTransaction();
    EXPECT_EQ(storage->Writes, 2);  // at once, although the delay had not run out
    // A later flush is written by the usual tick, which would not happen if a transaction were
    // still open.
    service->Flush();
    Frames(7);
    EXPECT_EQ(storage->Writes, 3);
}

TEST_F(SaveServiceTest, TheTransactionGuardEndsTheTransactionWhenAnExceptionLeavesIt)
{
    Start();
    try
    {
        // Starts the transaction here and stops it in its destructor, which runs while the
        // exception unwinds the block, before the handler.
        SaveTransaction transaction(*service);
        service->GetSaveObjectAndModifySync().Coins = 5;
        throw std::runtime_error("interrupted");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(storage->Writes, 1);
    // Brings the new delay to 0, so the first of the two frames after the flush writes and the
    // second finds nothing to do.
    Frames(6);
    service->Flush();
    Frames(2);
    EXPECT_EQ(storage->Writes, 2);

    // Before the load, the guard's write fails inside its destructor: logged, not thrown.
    auto unloaded = std::make_shared<TestSaveService>(storage, MakeRegistry());
    // An exception that left the destructor would end the process, because destructors are
    // noexcept by default.
    EXPECT_NO_THROW({ SaveTransaction transaction(*unloaded); });
    EXPECT_TRUE(log->Contains(Engine::ELogLevel::Error, "Not initialized"));
}

// A coroutine that keeps a transaction across an await is unwound after the service is gone.
TEST_F(SaveServiceTest, ATransactionHeldAcrossAWaitEndsQuietlyOnceTheServiceIsGone)
{
    // The reference does not keep the service alive, so the body must not use held after the
    // await; from then on just the guard's destructor runs, which holds the service weakly.
    const auto holdAcrossAFrame = [](TestSaveService& held) -> Engine::Task<void>
    {
        SaveTransaction transaction(held);
        held.GetSaveObjectAndModifySync().Coins = 1;
        co_await Engine::NextFrame();
    };
    auto gone = std::make_shared<TestSaveService>(storage, MakeRegistry());
    gone->Initialize();
    Engine::Task<void> held = holdAcrossAFrame(*gone);
    gone.reset();
    Frames(1);
    EXPECT_TRUE(held.IsCompleted());
    EXPECT_EQ(storage->Writes, 0);
    EXPECT_EQ(log->Count(Engine::ELogLevel::Error), 0);

    // A service that is not shared cannot be held weakly: refused before anything starts.
    TestSaveService unshared(storage, MakeRegistry());
    EXPECT_THROW(SaveTransaction{unshared}, Engine::ArgumentException);
}

// A storage whose writes complete when the test says so.
class SlowStorage final : public ISaveStorage
{
public:
    Engine::Task<bool> Set(std::string value) override
    {
        // Texts and Pending grow together, so index i is the same write in both.
        Texts.push_back(std::move(value));
        Pending.emplace_back();
        return Pending.back().GetTask();
    }
    Engine::Task<std::string> Get() override { return Engine::Task<std::string>::FromResult(""); }
    Engine::Task<bool> Has() override { return Engine::Task<bool>::FromResult(false); }
    Engine::Task<void> Backup(std::string) override { return Engine::CompletedTask(); }

    std::vector<std::string> Texts;
    std::vector<Engine::TaskCompletionSource<bool>> Pending;
};

TEST_F(SaveServiceTest, AChangeDisposeFindsUnderARunningWriteIsWrittenOnceThatWriteEnds)
{
    auto slow = std::make_shared<SlowStorage>();
    auto ending = std::make_shared<TestSaveService>(slow, MakeRegistry());
    ending->Initialize();
    ending->GetSaveObjectSync().Coins = 1;
    // Starts write 0, which stays open until Pending[0] is completed.
    ending->FlushImmediately(false);
    ending->GetSaveObjectSync().Coins = 2;
    ending->Flush();
    // Finds the second change dirty but may not start a write over the running one, so just one
    // text has arrived.
    ending->Dispose();
    ASSERT_EQ(slow->Texts.size(), 1u);

    // The service starts write 1 within this call, without a tick, although it is already
    // disposed.
    slow->Pending[0].SetResult(true);
    ASSERT_EQ(slow->Texts.size(), 2u);
    EXPECT_NE(slow->Texts[1].find("\"Coins\": 2"), std::string::npos);
    slow->Pending[1].SetResult(true);
    Frames(10);
    EXPECT_EQ(slow->Texts.size(), 2u);

    // Dispose inside a transaction writes nothing, also when the running write ends.
    auto held = std::make_shared<TestSaveService>(slow, MakeRegistry());
    held->Initialize();
    held->FlushImmediately(false);
    held->StartTransaction();
    held->GetSaveObjectAndModifySync().Coins = 3;
    held->Dispose();
    // Ending the write makes no further one: the change of Coins to 3 belongs to the open
    // transaction and is dropped.
    slow->Pending[2].SetResult(true);
    EXPECT_EQ(slow->Texts.size(), 3u);
}

TEST_F(SaveServiceTest, DisposeWritesADirtyDocumentWhateverTheThrottleSays)
{
    Start();
    WriteOnce();
    // 1 s of the 3 s delay has passed, so a tick would not write yet.
    Frames(2);
    service->GetSaveObjectAndModifySync().Coins = 9;
    service->Dispose();
    EXPECT_EQ(storage->Writes, 2);
    EXPECT_NE(storage->Text->find("\"Coins\": 9"), std::string::npos);
}

TEST_F(SaveServiceTest, DisposeWithoutChangesWritesOnlyOutsideTheDelay)
{
    Start();
    WriteOnce();
    // A clean document inside the delay is not written; the idle service below has no delay
    // running and is written although nothing changed, which makes the second write.
    service->Dispose();
    EXPECT_EQ(storage->Writes, 1);

    auto idle = std::make_shared<TestSaveService>(storage, MakeRegistry());
    idle->Initialize();
    idle->Dispose();
    EXPECT_EQ(storage->Writes, 2);
}

TEST_F(SaveServiceTest, AwaitedAccessWaitsForTheNextUpdateStepUnlessATokenIsGiven)
{
    Start();
    Engine::Task<std::shared_ptr<TestSave>> waited = service->GetSaveObject();
    Engine::Task<std::shared_ptr<TestSave>> modified = service->GetSaveObjectAndModify();
    // Passing a token, even an empty one, selects the call that completes at once when the
    // document is loaded; without one the result comes on the next frame.
    Engine::Task<std::shared_ptr<TestSave>> atOnce = service->GetSaveObject(Engine::CancellationToken());
    EXPECT_FALSE(waited.IsCompleted());
    EXPECT_FALSE(modified.IsCompleted());
    ASSERT_TRUE(atOnce.IsCompleted());
    EXPECT_EQ(atOnce.GetResult().get(), &service->GetSaveObjectSync());

    Frames(1);
    ASSERT_TRUE(waited.IsCompleted());
    EXPECT_EQ(waited.GetResult().get(), &service->GetSaveObjectSync());
    ASSERT_TRUE(modified.IsCompleted());
    // The modifying access flushed after this frame's tick: the next tick writes.
    EXPECT_EQ(storage->Writes, 0);
    Frames(1);
    EXPECT_EQ(storage->Writes, 1);
}

TEST_F(SaveServiceTest, CancellingAWaitLeavesTheLoadAlone)
{
    auto pending = std::make_shared<TestSaveService>(storage, MakeRegistry());
    Engine::CancellationTokenSource source;
    Engine::Task<std::shared_ptr<TestSave>> waited = pending->GetSaveObject(source.Token());
    Frames(1);
    source.Cancel();
    Frames(1);
    EXPECT_EQ(waited.Status(), Engine::ETaskStatus::Canceled);
    pending->Initialize();
    EXPECT_TRUE(pending->IsInitialized());

    // Disposing the service ends the waits that have no token of their own.
    auto never = std::make_shared<TestSaveService>(storage, MakeRegistry());
    Engine::Task<std::shared_ptr<TestSave>> orphan = never->GetSaveObject();
    EXPECT_THROW(never->Dispose(), Engine::InvalidOperationException);  // nothing loaded to write
    Frames(1);
    // Canceled although Dispose threw, so the waits are ended independently of the failing write.
    EXPECT_EQ(orphan.Status(), Engine::ETaskStatus::Canceled);
}

TEST_F(SaveServiceTest, InstalledInAScopeItLoadsWhenTheScopeIsBuiltAndWritesOnItsTicks)
{
    storage->Text = R"({"$type": "Tests.TestSave, Quorvane", "Coins": 3})";
    Engine::DI::ContainerBuilder builder;
    builder.RegisterInstance<ISaveStorage>(storage);
    builder.RegisterInstance(MakeRegistry());
    TestSaveService::Install(builder);
    const std::shared_ptr<Engine::DI::IObjectResolver> scope = builder.Build();
    const auto installed = scope->Resolve<TestSaveService>();

    // Reading through the modify access marks the document dirty, so the next frame writes even
    // though Coins is still 3.
    EXPECT_EQ(installed->GetSaveObjectAndModifySync().Coins, 3);
    Frames(1);
    EXPECT_EQ(storage->Writes, 1);
    installed->GetSaveObjectAndModifySync().Coins = 4;
    // Still inside the delay after the write one step earlier; disposing the scope disposes the
    // service, which writes the dirty document.
    scope->Dispose();
    EXPECT_EQ(storage->Writes, 2);
    EXPECT_NE(storage->Text->find("\"Coins\": 4"), std::string::npos);
}

TEST(PreferencesStorageTest, KeepsTheDocumentUnderSaveAndAnUnreadableTextApart)
{
    Engine::Runtime runtime;
    Engine::ScopedLogCapture log;
    // The seed and a stack address make it unlikely that two runs share a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quorvane-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(&runtime)));
    std::filesystem::remove_all(folder);
    {
        auto preferences = std::make_shared<Engine::Preferences>(folder.string());
        // Stored before the service exists, so that Initialize finds an unreadable text, goes on
        // with a fresh document and copies the text to the backup key.
        preferences->SetString(PreferencesStorage::SaveKey, "{ broken");
        auto service = std::make_shared<TestSaveService>(std::make_shared<PreferencesStorage>(preferences),
                                                         MakeRegistry());
        service->Initialize();
        // The whole load runs inside Initialize over the preferences store.
        EXPECT_EQ(service->GetSaveObjectSync().Coins, 100);
        EXPECT_EQ(preferences->GetString(PreferencesStorage::BackupKey), "{ broken");

        service->GetSaveObjectSync().Name = "kept";
        // The access above did not mark the document; this call writes it at once. The block then
        // releases the store before the folder is opened again.
        service->FlushImmediately(false);
    }
    // Both keys reached the file.
    const Engine::Preferences reopened(folder.string());
    EXPECT_NE(reopened.GetString(PreferencesStorage::SaveKey).find("\"Name\": \"kept\""), std::string::npos);
    EXPECT_EQ(reopened.GetString(PreferencesStorage::BackupKey), "{ broken");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quorvane::Core::Services::Testing
