/*
 * Shows when a property notifies its subscribers and with which value. One sequence of assignments
 * runs under two policies, so the expected lists differ just where an equal value is set again.
 * The other tests cover a subscriber that joins late through the read-only view, and a handler
 * that sets the property while it is being notified.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/streams/ReactiveProperty.h"

namespace Engine
{
namespace
{

struct PolicyCase
{
    const char* Name;
    EReactiveNotify Notify;
    std::vector<int> Expected;
};

class ReactivePropertyPolicyTest : public ::testing::TestWithParam<PolicyCase>
{
};

// The same assignments under each policy: subscribe (current value 0), set 1, set 1 again,
// force-notify 1, set 2, set 2 again.
TEST_P(ReactivePropertyPolicyTest, NotifiesAsItsPolicySays)
{
    ReactiveProperty<int> property(0, GetParam().Notify);
    std::vector<int> seen;
    auto subscription = property.Subscribe([&seen](int value) { seen.push_back(value); });

    property.SetValue(1);
    property.SetValue(1);
    property.SetValueAndForceNotify(1);
    property.SetValue(2);
    property.SetValue(2);

    EXPECT_EQ(seen, GetParam().Expected);
    EXPECT_EQ(property.Value(), 2);
}

// After the start value 0, OnChange skips both repeated plain sets and still obeys the forced one;
// OnEverySet reports each of the five assignments.
INSTANTIATE_TEST_SUITE_P(
    Policies, ReactivePropertyPolicyTest,
    ::testing::Values(PolicyCase{"OnChange", EReactiveNotify::OnChange, {0, 1, 1, 2}},
                      PolicyCase{"OnEverySet", EReactiveNotify::OnEverySet, {0, 1, 1, 1, 2, 2}}),
    [](const ::testing::TestParamInfo<PolicyCase>& paramInfo) { return paramInfo.param.Name; });

TEST(ReactivePropertyTest, LateSubscriberThroughTheReadOnlyViewGetsTheCurrentValueFirst)
{
    ReactiveProperty<bool> property(false);
    property.SetValue(true);
    const IReadOnlyReactiveProperty<bool>& view = property;
    std::vector<bool> seen;

    auto subscription = view.Subscribe([&seen](bool value) { seen.push_back(value); });
    property.SetValue(false);
    subscription->Dispose();
    property.SetValue(true);

    // true is the value at the time of subscribing, false the one change heard before Dispose; the
    // view still reads the later true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(view.Value());
}

TEST(ReactivePropertyTest, HandlerMaySetThePropertyInsideANotification)
{
    ReactiveProperty<int> property(0);
    std::vector<std::string> log;
    auto first = property.Subscribe(
        [&](int value)
        {
            log.push_back(std::string("a").append(std::to_string(value)));
            if (value == 0)
            {
                property.SetValue(1);  // inside the first delivery, before Subscribe returns
            }
            if (value == 2)
            {
                property.SetValue(3);
            }
        });
    auto second =
        property.Subscribe([&](int value) { log.push_back(std::string("b").append(std::to_string(value))); });

    // The handler sets 3 before b has heard of 2, so a3 and b3 come first and b2 last: the final
    // value b is given is 2, although the property holds 3.
    property.SetValue(2);

    // Each notification carries the value it was set with; the nested one overtakes the outer.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "a2", "a3", "b3", "b2"}));
    EXPECT_EQ(property.Value(), 3);
}

}  // namespace
}  // namespace Engine
