#pragma once

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "engine/platform/Application.h"
#include "engine/streams/ReactiveProperty.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "framework/core/CoreObject.h"

namespace Quorvane::Core::Services
{

// Whether the internet is reachable (over a carrier data network or a local network), measured
// at construction and then once per second of frame time. Root-scope singleton; main thread only.
class NetworkReachabilityService : public CoreObject
{
public:
    using Dependencies = Engine::DI::Deps<Engine::Application>;
    explicit NetworkReachabilityService(std::shared_ptr<Engine::Application> application);

    static void Install(Engine::DI::ContainerBuilder& builder);

    // Starts the one-second measurement, which ends with the service.
    void Initialize() override;

    // Completes at the first frame check that finds the network reachable; ends cancelled with
    // `token` or when the service is disposed.
    Engine::Task<void> WaitForNetwork(Engine::CancellationToken token = {});

    // Notifies on change; a subscriber gets the current value at once.
    const Engine::IReadOnlyReactiveProperty<bool>& IsNetworkAvailable() const { return _isNetworkAvailable; }

private:
    bool Measure() const;

    std::shared_ptr<Engine::Application> _application;
    Engine::ReactiveProperty<bool> _isNetworkAvailable{true};
};

}  // namespace Quorvane::Core::Services
