/*
 * Drives a time service with a fake clock and a hand-stepped runtime, and checks what it publishes
 * and when. Stepping the runtime runs the fixture's tick handler, which forwards to the service,
 * while a subscription collects the published values in order. The tests compare that list, so a
 * repeated value counts as much as a new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Clocks.h"
#include "engine/streams/Observable.h"
#include "framework/services/TrustedTimeService.h"

namespace Quorvane::Core::Services::Testing
{
namespace
{

class TrustedTimeServiceTest : public ::testing::Test
{
protected:
    TrustedTimeServiceTest()
    {
        subscription =
            service->TrustedUnixTime.Subscribe([this](std::int64_t value) { seen.push_back(value); });
    }

    Engine::Runtime runtime;
    // The fraction tells cutting from rounding: 1'700'000'000.9 must be published as
    // 1'700'000'000.
    std::shared_ptr<Engine::FakeUtcClock> clock = std::make_shared<Engine::FakeUtcClock>(1'700'000'000.9);
    std::shared_ptr<TrustedTimeService> service = std::make_shared<TrustedTimeService>(clock);
    Engine::Loop::HandlerRegistration tick =
        runtime.GetLoop().AddHandler(Engine::EPhase::Tick, [this] { service->Tick(); });
    std::vector<std::int64_t> seen;
    Engine::DisposablePtr subscription;
};

TEST_F(TrustedTimeServiceTest, ReadsZeroAndWaitsUntilInitialized)
{
    Engine::Task<void> initialized = service->GetInitialized();
    runtime.Step(0.5f, 4);
    EXPECT_EQ(service->TrustedUnixTime.Value(), 0);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0}));
    EXPECT_FALSE(initialized.IsCompleted());

    service->Initialize();
    EXPECT_EQ(service->GetMode(), TrustedTimeService::EMode::LocalTime);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1'700'000'000}));
    EXPECT_EQ(service->GetTrustedUtcDateTime(), Engine::Data::DateTime::FromUnixSeconds(1'700'000'000));

    Engine::Task<void> later = service->GetInitialized();
    EXPECT_FALSE(later.IsCompleted());
    // Initialize sets the value at once, but both waiting tasks, whether asked for before or after
    // it, complete only on a later step.
    runtime.Step(0.1f);
    EXPECT_TRUE(initialized.IsCompleted());
    EXPECT_TRUE(later.IsCompleted());
}

TEST_F(TrustedTimeServiceTest, RepublishesTheDeviceTimeAboutEverySecondEvenUnchangedOrBackwards)
{
    service->Initialize();
    // Three steps make 0.75 s and publish nothing; the fourth reaches 1 s and publishes the same
    // second again.
    runtime.Step(0.25f, 3);
    EXPECT_EQ(seen.size(), 2u);
    runtime.Step(0.25f);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1'700'000'000, 1'700'000'000}));

    // Between refreshes the value lags the device clock; a clock set back is published as it is.
    clock->Set(1'600'000'000.5);
    runtime.Step(0.25f, 3);
    EXPECT_EQ(service->TrustedUnixTime.Value(), 1'700'000'000);
    runtime.Step(0.25f);
    EXPECT_EQ(service->TrustedUnixTime.Value(), 1'600'000'000);
}

}  // namespace
}  // namespace Quorvane::Core::Services::Testing
