/*
 * Fans analytics calls out to a fixed list of backends, in list order. User properties set one at
 * a time are first merged into a stored dictionary, which is then sent whole; the other calls pass
 * their arguments straight through.
 */
#include "framework/analytics/AnalyticsService.h"

#include "framework/logging/Log.h"

namespace Quorvane::Analytics
{

AnalyticsService::AnalyticsService(const Backends& backends) : _backends(backends) {}

void AnalyticsService::Install(Engine::DI::ContainerBuilder& builder, Backends backends)
{
    // Registered as an instance because the service declares this list type as its constructor
    // dependency.
    builder.RegisterInstance(std::move(backends));
    builder.Register<AnalyticsService>().AsSelf().As<IAnalyticsSystem, IAnalyticsBackend>();
}

void AnalyticsService::SetUserId(const std::string& id)
{
    for (const auto& backend : _backends)
    {
        backend->SetUserId(id);
    }
    // Reached only when no backend has thrown, so the trace means the id was handed to the whole
    // list.
    Logging::Log::Trace("Analytics user id: " + id);
}

void AnalyticsService::SetDeviceId(const std::string& id)
{
    for (const auto& backend : _backends)
    {
        backend->SetDeviceId(id);
    }
    Logging::Log::Trace("Analytics device id: " + id);
}

void AnalyticsService::SetUserProperty(const std::string& key, AnalyticsValue value)
{
    // Stored before sending, so if a backend throws the value is kept and goes out again with the
    // next property set.
    _userProperties.Set(key, std::move(value));
    SetUserProperties(_userProperties);
}

void AnalyticsService::SetUserProperties(const AnalyticsProperties& properties)
{
    for (const auto& backend : _backends)
    {
        backend->SetUserProperties(properties);
    }
}

void AnalyticsService::LogEvent(const std::string& eventName, const AnalyticsProperties& properties)
{
    for (const auto& backend : _backends)
    {
        backend->LogEvent(eventName, properties);
    }
}

void AnalyticsService::LogRevenue(const std::string& productId, std::int32_t quantity, double price,
                                  const std::string& receipt, const std::string& receiptSignature,
                                  const std::string& revenueType, const AnalyticsProperties& eventProperties)
{
    for (const auto& backend : _backends)
    {
        backend->LogRevenue(productId, quantity, price, receipt, receiptSignature, revenueType,
                            eventProperties);
    }
}

}  // namespace Quorvane::Analytics
