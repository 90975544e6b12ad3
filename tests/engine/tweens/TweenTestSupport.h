#pragma once

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/tweens/Tweens.h"

namespace Engine::Tweens::Testing
{

// A runtime and one float property that tweens drive through a getter and a setter.
class TweenTest : public ::testing::Test
{
protected:
    Tween TweenValue(float endValue, float duration)
    {
        return To([this] { return Value; }, [this](float value) { Value = value; }, endValue, duration);
    }

    float Value = 0.0f;
    Runtime runtime;
};

}  // namespace Engine::Tweens::Testing
