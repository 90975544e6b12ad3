/*
 * Checks the values an Application holds, the notifications it sends, and the form and
 * repeatability of generated GUIDs. Each Application is built on the frame loop of a Runtime, so
 * the Runtime is declared first and destroyed last. Subscribing returns a handle; the tests keep
 * it in a variable and dispose of it to end the callbacks.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Guid.h"

namespace Engine
{
namespace
{

TEST(ApplicationTest, TheVersionIsTheOneItIsGiven)
{
    Runtime runtime;
    Application application(runtime.GetLoop());
    EXPECT_EQ(application.GetVersion(), "0.0.0");
    application.SetVersion("2.4.1");
    EXPECT_EQ(application.GetVersion(), "2.4.1");
}

TEST(ApplicationTest, ScreenSizeNotifiesOnlyWhenItChanges)
{
    Runtime runtime;
    Application application(runtime.GetLoop());
    std::vector<std::pair<int, int>> seen;
    auto subscription =
        application.SubscribeScreenSizeChanged([&](int w, int h) { seen.emplace_back(w, h); });

    // Setting the size it already has must stay silent, so this call leaves no entry in the list.
    application.SetScreenSize(application.GetScreenWidth(), application.GetScreenHeight());
    application.SetScreenSize(1080, 1920);
    application.SetScreenSize(1080, 1920);
    application.SetScreenSize(1080, 2340);
    subscription->Dispose();
    // Comes after the handle was disposed: the list does not grow, but the new size is still
    // stored, as the width of 800 shows.
    application.SetScreenSize(800, 600);

    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 2340}}));
    EXPECT_EQ(application.GetScreenWidth(), 800);
    EXPECT_THROW(application.SetScreenSize(-1, 600), ArgumentOutOfRangeException);
}

TEST(ApplicationTest, FocusAndPauseNotifyEveryRaise)
{
    Runtime runtime;
    Application application(runtime.GetLoop());
    std::vector<std::string> events;
    auto focus = application.SubscribeFocusChanged([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    // Declared on its own line, before subscribing, so that the callback can capture it by
    // reference and find the handle there once a pause is raised.
    DisposablePtr pause;
    pause = application.SubscribePauseChanged(
        [&](bool p)
        {
            events.push_back(p ? "pause" : "resume");
            pause->Dispose();  // leaving from inside a notification is safe
        });

    EXPECT_TRUE(application.HasFocus());
    EXPECT_FALSE(application.IsPaused());
    // Unlike the screen size, a repeated value is reported again, which gives two "blur" entries.
    application.RaiseFocusChanged(false);
    application.RaiseFocusChanged(false);
    application.RaisePauseChanged(true);
    // The callback left during the first pause, so "resume" is not recorded, yet the paused state
    // still returns to false.
    application.RaisePauseChanged(false);
    application.RaiseFocusChanged(true);

    EXPECT_EQ(events, (std::vector<std::string>{"blur", "blur", "pause", "focus"}));
    EXPECT_TRUE(application.HasFocus());
    EXPECT_FALSE(application.IsPaused());
}

TEST(ApplicationTest, DeviceValuesAndFrameRate)
{
    Runtime runtime;
    Application application(runtime.GetLoop());
    EXPECT_FALSE(application.IsEditor());
    EXPECT_FALSE(application.IsWebBuild());

    const std::pair<EDeviceType, std::string> names[] = {{EDeviceType::Unknown, "Unknown"},
                                                         {EDeviceType::Handheld, "Handheld"},
                                                         {EDeviceType::Console, "Console"},
                                                         {EDeviceType::Desktop, "Desktop"}};
    for (const auto& [type, name] : names)
    {
        application.SetDeviceType(type);
        EXPECT_EQ(application.GetDeviceTypeName(), name);
    }

    application.SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(application.GetSleepTimeout(), -1);
    application.SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(application.GetSleepTimeout(), -2);
    // The two named settings are -1 and -2; a value below them is refused.
    EXPECT_THROW(application.SetSleepTimeout(-3), ArgumentOutOfRangeException);

    // The rate is kept in the loop alone. Written through the application it is read from the
    // loop, and the other way round, so the two cannot drift apart.
    application.SetTargetFrameRate(60);
    EXPECT_EQ(runtime.GetLoop().GetTargetFrameRate(), 60);
    runtime.GetLoop().SetTargetFrameRate(30);
    EXPECT_EQ(application.GetTargetFrameRate(), 30);
}

TEST(GuidTest, RandomGuidsHaveTheStandardFormAndReplayFromTheSeed)
{
    // The third group must start with 4 and the fourth with 8, 9, a or b, the version and variant
    // marks of a random GUID.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // Two generators with the same seed advance side by side, so each GUID has to draw the same
    // numbers from both.
    Random random(7);
    Random replay(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string guid = NewGuid(random);
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        EXPECT_EQ(guid, NewGuid(replay));
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace Engine
