/*
 * Checks how an analytics service passes ids, properties, events and revenue on to several
 * backends. Two recording backends write to one shared log, so the log shows the order across
 * backends as well as within each. User properties are recorded apart from it, per backend, as
 * addresses and as copies. Results are read straight after each call, so the service has to
 * deliver before it returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/analytics/AnalyticsService.h"

namespace Quorvane::Analytics::Testing
{
namespace
{

// Records what reaches it, as "<name>:<call>".
class RecordingBackend : public IAnalyticsBackend
{
public:
    // The log is held by reference and must outlive the backend; the tests declare it first for
    // that reason.
    RecordingBackend(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

    void SetUserId(const std::string& id) override { _log.push_back(_name + ":user " + id); }
    void SetDeviceId(const std::string& id) override { _log.push_back(_name + ":device " + id); }
    void SetUserProperties(const AnalyticsProperties& properties) override
    {
        // The address shows which object was handed over, the copy what it held at that moment.
        // Through the address alone, later changes would show up in earlier calls.
        Received.push_back(&properties);
        Snapshots.push_back(properties);
    }
    void LogEvent(const std::string& eventName, const AnalyticsProperties&) override
    {
        // Logged before the throw, so a failing call still leaves its trace.
        _log.push_back(_name + ":event " + eventName);
        if (Throws)
        {
            throw std::runtime_error("backend down");
        }
    }
    void LogRevenue(const std::string& productId, std::int32_t, double, const std::string&,
                    const std::string&, const std::string&, const AnalyticsProperties&) override
    {
        _log.push_back(_name + ":revenue " + productId);
    }

    bool Throws = false;
    std::vector<const AnalyticsProperties*> Received;
    std::vector<AnalyticsProperties> Snapshots;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

TEST(AnalyticsServiceTest, HandsEveryBackendTheWholeMergedPropertiesInOrder)
{
    std::vector<std::string> log;
    const auto first = std::make_shared<RecordingBackend>("a", log);
    const auto second = std::make_shared<RecordingBackend>("b", log);
    AnalyticsService service({first, second});

    service.SetUserProperty("coins", 10);
    service.SetUserProperty("lifes", 5);
    service.SetUserProperty("coins", 12);

    // One entry for each SetUserProperty call. The third replaces coins 10 with 12 and still
    // carries lifes 5, because the full set is sent and not just the change.
    const std::vector<AnalyticsProperties> expected = {
        {{"coins", 10}},
        {{"coins", 10}, {"lifes", 5}},
        {{"coins", 12}, {"lifes", 5}},
    };
    for (const auto& backend : {first, second})
    {
        EXPECT_EQ(backend->Snapshots, expected);
        // Compares addresses: the backends receive the service's own property object, not a copy
        // of it.
        EXPECT_EQ(backend->Received.back(), &service.GetUserProperties());
    }
}

TEST(AnalyticsServiceTest, FansOutInOrderAndStopsAtAThrowingBackend)
{
    std::vector<std::string> log;
    const auto first = std::make_shared<RecordingBackend>("a", log);
    const auto second = std::make_shared<RecordingBackend>("b", log);
    AnalyticsService service({first, second});

    service.SetUserId("u1");
    service.SetDeviceId("d1");
    service.LogEvent("level_start", {{"level", 3}, {"won", true}});
    service.LogRevenue("pack", 1, 0.99, "", "", "iap", {});
    EXPECT_EQ(log, (std::vector<std::string>{"a:user u1", "b:user u1", "a:device d1", "b:device d1",
                                             "a:event level_start", "b:event level_start", "a:revenue pack",
                                             "b:revenue pack"}));

    log.clear();
    first->Throws = true;
    // "a" logs the event and then throws. The exception leaves LogEvent and reaches the caller
    // before "b" has its turn, so the log holds a single entry.
    EXPECT_THROW(service.LogEvent("level_end", {}), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"a:event level_end"}));
}

}  // namespace
}  // namespace Quorvane::Analytics::Testing
