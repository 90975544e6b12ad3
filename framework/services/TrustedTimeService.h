#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Clocks.h"
#include "engine/data/DateTime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"
#include "framework/time/Timer.h"

namespace Quorvane::Core::Services
{

// The game's shared wall clock: the device's UTC time as whole Unix seconds, published when the
// root scope initialises the service and then about once per second of frame time. It trusts the
// device clock as it is: no server, no stored offset, so the value may go backwards when the
// player sets the clock back, and between refreshes it lags the device by up to about a second.
//
// Lives, boosters and the event and offer schedules read it; code that needs a real time waits
// for GetInitialized first. Main thread only.
class TrustedTimeService : public CoreObject, public Engine::DI::ITickable
{
public:
    enum class EMode
    {
        NotInitialized = 0,
        LocalTime = 1,
    };

    using Dependencies = Engine::DI::Deps<Engine::IUtcClock>;
    explicit TrustedTimeService(std::shared_ptr<Engine::IUtcClock> clock);

    // Registers the service in `builder`'s scope as itself and as its entry points.
    static void Install(Engine::DI::ContainerBuilder& builder);

    // Switches to the device clock and publishes its time (always notifying).
    void Initialize() override;
    // Publishes the device time again on each fire of the one-second refresh timer.
    void Tick() override;

    // Completes once Initialize ran, checked at each frame's update step from the next frame on;
    // ends cancelled with `token` or when the service is disposed first.
    Engine::Task<void> GetInitialized(Engine::CancellationToken token = {});
    // The published time as a UTC date-time.
    Engine::Data::DateTime GetTrustedUtcDateTime() const;

    EMode GetMode() const { return _mode; }

    // Seconds since the Unix epoch; 0 until Initialize. Subscribers get the current value at once
    // and then every publication, also an unchanged one.
    Engine::ReactiveProperty<std::int64_t> TrustedUnixTime{0, Engine::EReactiveNotify::OnEverySet};

private:
    std::int64_t ReadDeviceTime() const;

    Timer _timer{1.0f, -1};
    EMode _mode = EMode::NotInitialized;
    std::shared_ptr<Engine::IUtcClock> _clock;
};

}  // namespace Quorvane::Core::Services
