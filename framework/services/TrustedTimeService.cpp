/*
 * Copies the injected clock into a reactive property, once at Initialize and then on timer fires,
 * so readers share one published value instead of asking the clock themselves. The mode gates both
 * the refresh and the tasks waiting in GetInitialized.
 */
#include "framework/services/TrustedTimeService.h"

#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Core::Services
{

TrustedTimeService::TrustedTimeService(std::shared_ptr<Engine::IUtcClock> clock) : _clock(std::move(clock)) {}

void TrustedTimeService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<TrustedTimeService>().AsSelf();
}

void TrustedTimeService::Initialize()
{
    _mode = EMode::LocalTime;
    // The mode is already LocalTime here, so a subscriber notified by this set sees an initialised
    // service.
    TrustedUnixTime.SetValueAndForceNotify(ReadDeviceTime());
}

void TrustedTimeService::Tick()
{
    // The timer is ticked first and so runs even before Initialize; a fire in that time publishes
    // nothing.
    if (_timer.Tick() && _mode == EMode::LocalTime)
    {
        TrustedUnixTime.SetValueAndForceNotify(ReadDeviceTime());
    }
}

Engine::Task<void> TrustedTimeService::GetInitialized(Engine::CancellationToken token)
{
    return Run([this](Engine::CancellationToken bound) -> Engine::Task<void>
               { co_await Engine::WaitUntil([this] { return _mode != EMode::NotInitialized; }, bound); },
               std::move(token));
}

Engine::Data::DateTime TrustedTimeService::GetTrustedUtcDateTime() const
{
    return Engine::Data::DateTime::FromUnixSeconds(TrustedUnixTime.Value());
}

std::int64_t TrustedTimeService::ReadDeviceTime() const
{
    return static_cast<std::int64_t>(_clock->UtcNowSeconds());
}

}  // namespace Quorvane::Core::Services
