/*
 * Runs the remote settings service over in-memory files, stepping frames by hand so that the
 * timing of asynchronous reads can be checked. Tests put their files in place first, then make and
 * initialize a service, and then read records either through tasks or at once with TryGetSync. The
 * service shares a context object with the fixture, through which a test enters a map or a level.
 * Set-up is expected to end in readiness even when random numbers fail or there are no files.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "tests/game/GameTestBed.h"

namespace Quorvane::Testing
{
namespace
{

using namespace DataObjects::FromBalancy;
using Services::GlobalContextService;
using Services::RemoteSettings::RemoteSettingsService;

class RemoteSettingsServiceTest : public ::testing::Test
{
protected:
    RemoteSettingsServiceTest()
    {
        Put("DataVersion", R"({"Version": 7, "MinVersion": "0.0.1"})");
        Put("LifeSettings", R"([{"MaxLifeCount": 5}, {"MaxLifeCount": 9}])");
        Put("LevelSettings",
            R"([{"Location": "forest", "LevelNumber": 1}, {"Location": "forest", "LevelNumber": 2}])");
        // Cohort files are named by type, test and cohort. There is none for cohort A, which
        // therefore reads the base LifeSettings with 5 lives.
        Put("LifeSettings_Lives_B", R"([{"MaxLifeCount": 6}])");
        Put("LifeSettings_Lives_C", R"([{"MaxLifeCount": 7}])");
    }

    void Put(const std::string& name, const std::string& text)
    {
        _files.Files["RemoteSettings/Production/" + name] = text;
    }

    // Call this before the service is initialized, as set-up is when the tests are read.
    void PutLivesTest()
    {
        Put("ABTest", R"([{"Name": "Lives", "OverridenTypes": ["LifeSettings"],
            "Cohorts": [{"Id": "A", "Percent": 1}, {"Id": "B", "Percent": 1}, {"Id": "C", "Percent": 1}]}])");
    }

    // Gives set-up at most ten frames, so a service that never becomes ready fails the test
    // instead of hanging it.
    std::shared_ptr<RemoteSettingsService> StartReady()
    {
        auto service = _bed.MakeService(_files, _context);
        service->Initialize();
        for (int frame = 0; frame < 10 && !service->IsInitialized(); ++frame)
        {
            _bed.Step();
        }
        EXPECT_TRUE(service->IsInitialized());
        return service;
    }

    // Steps up to ten frames until the task is done. GetResult rethrows the task's error, so a
    // failed read surfaces in the calling test.
    template <class T>
    T Finish(Engine::Task<T>& task)
    {
        for (int frame = 0; frame < 10 && !task.IsCompleted(); ++frame)
        {
            _bed.Step();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

    ServiceBed _bed;
    MemoryTextResources _files;
    std::shared_ptr<GlobalContextService> _context = std::make_shared<GlobalContextService>();
};

TEST_F(RemoteSettingsServiceTest, ReadsCompleteOneFrameOrMoreAfterTheCallAndTryGetSyncWaitsForReadiness)
{
    auto service = _bed.MakeService(_files, _context);
    EXPECT_EQ(service->TryGetSync<LifeSettings>(), nullptr);
    auto early = service->Get<LifeSettings>();
    service->Initialize();
    // Set-up may or may not finish inside Initialize, so the null result is only required while
    // the service is not ready. The early read must be pending in both cases.
    if (!service->IsInitialized())
    {
        EXPECT_EQ(service->TryGetSync<LifeSettings>(), nullptr);
    }
    EXPECT_FALSE(early.IsCompleted());
    const auto first = Finish(early);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MaxLifeCount, 5);
    EXPECT_EQ(service->TryGetSync<LifeSettings>(), first);
    EXPECT_EQ(service->GetDataVersion(), 7);

    // Ready already: an awaited read still resumes in the next frame.
    auto late = service->Get<LevelSettings>([](const LevelSettings& row) { return row.LevelNumber == 2; });
    EXPECT_FALSE(late.IsCompleted());
    _bed.Step();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.GetResult()->LevelNumber, 2);

    auto none =
        service->Get<LevelSettings>([](const LevelSettings& row) { return row.Location == "desert"; });
    EXPECT_EQ(Finish(none), nullptr);
    // A record type whose file is absent gives an empty list, not an error.
    auto missing = service->GetMany<StoreItem>();
    EXPECT_TRUE(Finish(missing).empty());
}

TEST_F(RemoteSettingsServiceTest, FailedAndCancelledReads)
{
    auto service = StartReady();
    auto unregistered = service->Get<Settings::AudioSettings>();
    _bed.Step();
    ASSERT_TRUE(unregistered.IsCompleted());
    // The error is stored in the task and thrown by GetResult, not by Get. A plain try block is
    // used because the message text is checked too.
    try
    {
        (void)unregistered.GetResult();
        FAIL() << "read of a type that is no record type";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_STREQ(error.what(), "Type Settings.AudioSettings is not registered");
    }

    Engine::CancellationTokenSource source;
    source.Cancel();
    auto cancelled = service->Get<LifeSettings>(source.Token());
    // With a token cancelled beforehand the task is complete on return, without a frame step.
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_THROW((void)cancelled.GetResult(), Engine::OperationCanceledException);
}

TEST_F(RemoteSettingsServiceTest, CohortSwitchReloadsOnceAndTheToggleCyclesTheCohorts)
{
    PutLivesTest();
    auto service = StartReady();
    int reloads = 0;
    auto subscription = service->OnReload().Subscribe([&](Engine::Unit) { ++reloads; });

    auto before = service->GetMany<LifeSettings>();
    const auto rows = Finish(before);
    auto again = service->GetMany<LifeSettings>();
    const auto sameRows = Finish(again);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].get(), sameRows[0].get());

    ASSERT_EQ(service->GetCohortToggles().size(), 1u);
    const Services::RemoteSettings::CohortToggle& toggle = service->GetCohortToggles()[0];
    EXPECT_EQ(toggle.Name, "Lives");
    EXPECT_EQ(toggle.GetOptions(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(toggle.GetCurrentValue(), "A");
    // The toggle is available only on a map outside a level: not before a map is set, and not once
    // a core level is set on top of it.
    EXPECT_FALSE(toggle.IsAvailable());
    _context->SetMap(Common::MapReference::From("forest"));
    EXPECT_TRUE(toggle.IsAvailable());
    _context->SetCoreLevel(Common::LevelReference::From("forest", 1, 0));
    EXPECT_FALSE(toggle.IsAvailable());

    const char* expected[] = {"B", "C", "A"};
    const int lives[] = {6, 7, 5};
    // Applying B, C and A in turn gives 6, 7 and 5 lives, the last from the base file again. The
    // reload count must be exactly i + 1, so one switch may not reload twice.
    for (int i = 0; i < 3; ++i)
    {
        auto apply = toggle.Apply(expected[i]);
        Finish(apply);
        EXPECT_EQ(toggle.GetCurrentValue(), expected[i]);
        EXPECT_EQ(reloads, i + 1);
        EXPECT_EQ(service->TryGetSync<LifeSettings>()->MaxLifeCount, lives[i]);
    }
    // Records read before a switch stay as they were.
    EXPECT_EQ(rows[0]->MaxLifeCount, 5);
    EXPECT_NE(service->TryGetSync<LifeSettings>().get(), rows[0].get());
    subscription->Dispose();
}

TEST_F(RemoteSettingsServiceTest, ASetUpThatFailsStillMakesTheServiceReadyWithTheDataItCouldLoad)
{
    PutLivesTest();
    // Must be set before Initialize, with the Lives test in place, so that set-up runs into the
    // broken random source. The waiting task still completes normally and the base row with 5
    // lives is served.
    _bed.Random.Fail = true;
    Engine::ScopedLogCapture capture;
    auto service = _bed.MakeService(_files, _context);
    auto waiting = service->GetInitialized();
    service->Initialize();
    Finish(waiting);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Error, "RemoteSettings set-up failed: random source broken"),
              1);
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, "RemoteSettingsService initialized with version: 7"),
              1);
    EXPECT_EQ(service->TryGetSync<LifeSettings>()->MaxLifeCount, 5);
}

TEST_F(RemoteSettingsServiceTest, WithoutAnyUsableLayerTheServiceIsReadyWithVersionMinusOne)
{
    _files.Files.clear();
    Engine::ScopedLogCapture capture;
    auto service = StartReady();
    EXPECT_EQ(capture->Count(Engine::ELogLevel::Info, "RemoteSettingsService initialized with version: -1"),
              1);
    EXPECT_EQ(service->TryGetSync<LifeSettings>(), nullptr);
    EXPECT_TRUE(service->GetCohortToggles().empty());
}

}  // namespace
}  // namespace Quorvane::Testing
