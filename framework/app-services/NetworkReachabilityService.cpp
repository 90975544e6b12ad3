/*
 * Polls the application's reachability into one cached flag, which both subscribers and waiting
 * tasks read.
 */
#include "framework/app-services/NetworkReachabilityService.h"

#include "engine/streams/Interval.h"
#include "engine/tasks/LoopAwaitables.h"

namespace Quorvane::Core::Services
{

NetworkReachabilityService::NetworkReachabilityService(std::shared_ptr<Engine::Application> application)
    : _application(std::move(application))
{
    // The field starts as true before anything is measured; this puts a real reading in its place,
    // so code that reads the flag before Initialize does not get the default.
    _isNetworkAvailable.SetValueAndForceNotify(Measure());
}

void NetworkReachabilityService::Install(Engine::DI::ContainerBuilder& builder)
{
    builder.Register<NetworkReachabilityService>().AsSelf();
}

void NetworkReachabilityService::Initialize()
{
    // Unscaled time keeps the measurements coming while the game's time scale is zero.
    RegisterDisposable(Engine::Interval(1.0, Engine::EIntervalTime::Unscaled)
                           .Subscribe([this](std::int64_t) { _isNetworkAvailable.SetValue(Measure()); }));
}

Engine::Task<void> NetworkReachabilityService::WaitForNetwork(Engine::CancellationToken token)
{
    // The wait checks the cached flag, not the platform, so it can end up to about a second after
    // the network returns.
    return Run([this](Engine::CancellationToken bound) -> Engine::Task<void>
               { co_await Engine::WaitUntil([this] { return _isNetworkAvailable.Value(); }, bound); },
               std::move(token));
}

bool NetworkReachabilityService::Measure() const
{
    return _application->GetInternetReachability() != Engine::ENetworkReachability::NotReachable;
}

}  // namespace Quorvane::Core::Services
