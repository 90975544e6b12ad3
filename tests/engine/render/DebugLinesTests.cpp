/*
 * Checks that debug lines expire by scaled game time, stepping a runtime and counting the lines
 * left.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/render/DebugLines.h"

namespace Engine
{
namespace
{

TEST(DebugLinesTest, ALineShowsForItsDurationInGameTimeAndOneWithoutAnyForItsFrame)
{
    Runtime runtime;
    DebugLines& lines = runtime.GetDebugLines();
    runtime.Step(0.5f);
    lines.DrawLine({0, 0, 0}, {1, 0, 0}, Color{0, 1, 0}, 1.0f);
    lines.DrawLine({1, 0, 0}, {1, 1, 0}, Color{1, 0, 0}, 0.0f);
    ASSERT_EQ(lines.GetLines().size(), 2u);
    EXPECT_DOUBLE_EQ(lines.GetLines()[1].DrawnAt, 0.5);

    runtime.Step(0.5f);
    ASSERT_EQ(lines.GetLines().size(), 1u);
    EXPECT_EQ(lines.GetLines()[0].End, (Vector3{1, 0, 0}));
    runtime.GetLoop().SetTimeScale(0.5f);
    runtime.Step(0.5f);
    EXPECT_EQ(lines.GetLines().size(), 1u);
    // Drawn at 0.5 for 1 second, the line ends at 1.5. At half speed the steps reach 1.25, then
    // 1.5, where it is already gone.
    runtime.Step(0.5f);
    EXPECT_TRUE(lines.GetLines().empty());
}

}  // namespace
}  // namespace Engine
