#pragma once

#include <memory>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Deps.h"
#include "framework/analytics/IAnalyticsBackend.h"

namespace Quorvane::Analytics
{

// The one door through which the game reports analytics: every call goes to each backend in
// order, synchronously. A backend that throws stops the call there: the backends after it miss
// it and the error reaches the caller. The service also keeps the merged user properties, which
// only grow during a run and are not saved. Root-scope singleton; main thread only.
class AnalyticsService : public IAnalyticsSystem
{
public:
    using Backends = std::vector<std::shared_ptr<IAnalyticsBackend>>;
    using Dependencies = Engine::DI::Deps<Backends>;
    explicit AnalyticsService(const Backends& backends);

    // Registers `backends` (in the order they will be called) and the service, as itself and its
    // interfaces.
    static void Install(Engine::DI::ContainerBuilder& builder, Backends backends);

    // Then a trace "Analytics user id: " / "Analytics device id: " with the id.
    void SetUserId(const std::string& id) override;
    void SetDeviceId(const std::string& id) override;
    // Stores or replaces one property (a replaced key keeps its place), then hands every backend
    // the whole merged dictionary, the service's own object.
    void SetUserProperty(const std::string& key, AnalyticsValue value);
    // Passes `properties` on as they are; they are not merged into the stored ones.
    void SetUserProperties(const AnalyticsProperties& properties) override;
    void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) override;
    void LogRevenue(const std::string& productId, std::int32_t quantity, double price,
                    const std::string& receipt, const std::string& receiptSignature,
                    const std::string& revenueType, const AnalyticsProperties& eventProperties) override;

    const AnalyticsProperties& GetUserProperties() const { return _userProperties; }

private:
    AnalyticsProperties _userProperties;
    Backends _backends;
};

}  // namespace Quorvane::Analytics
