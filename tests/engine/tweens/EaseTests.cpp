/*
 * Evaluates the easing curves directly, without a runtime or a tween. The tests fix the exact ends
 * shared by the curves, sample values between them, and the overshoot of the back and elastic
 * kinds.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/tweens/Ease.h"

namespace Engine::Tweens
{
namespace
{

TEST(EaseTests, EveryCurveStartsAtZeroAndEndsAtOne)
{
    // Count bounds the loop, so an enumerator added before it is tested without a change here.
    for (int i = 0; i < static_cast<int>(EEase::Count); ++i)
    {
        const auto ease = static_cast<EEase>(i);
        SCOPED_TRACE(ToString(ease));
        // Exact comparison matters, because a finished tween should land on its end value without
        // a rounding error.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Outside the loop the progress is clamped.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTests, CurvesHaveTheirShapeInBetween)
{
    struct Case
    {
        EEase Ease;
        float T;
        float Expected;
    };
    // Some values by hand: in-out-quad at 0.25 is 2 * 0.25^2 = 0.125, and out-quint at 0.5 is 1 -
    // 0.5^5 = 0.96875.
    const Case cases[] = {
        {EEase::Linear, 0.25f, 0.25f},      {DefaultEase, 0.5f, 0.75f},  // out-quad: 1 - (1 - t)^2
        {EEase::InQuad, 0.5f, 0.25f},       {EEase::InOutQuad, 0.25f, 0.125f},
        {EEase::InOutQuad, 0.75f, 0.875f},  {EEase::InCubic, 0.5f, 0.125f},
        {EEase::OutQuint, 0.5f, 0.96875f},  {EEase::InSine, 0.5f, 0.29289323f},
        {EEase::InOutSine, 0.5f, 0.5f},     {EEase::OutExpo, 0.5f, 0.96875f},
        {EEase::OutCirc, 0.5f, 0.8660254f}, {EEase::OutBounce, 0.5f, 0.765625f},
        {EEase::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToString(c.Ease));
        EXPECT_NEAR(EvaluateEase(c.Ease, c.T), c.Expected, 1e-5f);
    }
}

TEST(EaseTests, BackAndElasticOvershootTheirEnds)
{
    // Progress may leave the range 0 to 1 between the ends, so a setter must accept values beyond
    // its start and end.
    EXPECT_LT(EvaluateEase(EEase::InBack, 0.3f), 0.0f);
    EXPECT_GT(EvaluateEase(EEase::OutBack, 0.7f), 1.0f);
    EXPECT_GT(EvaluateEase(EEase::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(EvaluateEase(EEase::InElastic, 0.9f), 0.0f);
}

}  // namespace
}  // namespace Engine::Tweens
