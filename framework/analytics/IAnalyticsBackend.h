#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/data/OrderedMap.h"

namespace Quorvane::Analytics
{

// One analytics value: a text, a 32-bit integer, a double or a truth value.
using AnalyticsValue = std::variant<std::string, std::int32_t, double, bool>;
// Parameters or user properties by key, in insertion order.
using AnalyticsProperties = Engine::Data::OrderedMap<std::string, AnalyticsValue>;

// An adapter over one outside analytics service. Every call comes on the main thread, through the
// fan-out; a backend may throw, and its error then reaches the caller.
class IAnalyticsBackend
{
public:
    virtual ~IAnalyticsBackend() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetDeviceId(const std::string& id) = 0;
    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsProperties& properties) = 0;
    virtual void LogRevenue(const std::string& productId, std::int32_t quantity, double price,
                            const std::string& receipt, const std::string& receiptSignature,
                            const std::string& revenueType, const AnalyticsProperties& eventProperties) = 0;
};

// Marks the fan-out itself.
class IAnalyticsSystem : public IAnalyticsBackend
{
};

}  // namespace Quorvane::Analytics
