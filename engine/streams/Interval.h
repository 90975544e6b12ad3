#pragma once

#include <cstdint>

#include "engine/streams/Observable.h"

namespace Engine
{

// Which frame time an interval counts.
enum class EIntervalTime : std::uint8_t
{
    Scaled,    // the game's time: slows and stops with the time scale
    Unscaled,  // real frame time
};

// A stream on the current runtime's frame loop that emits 0, 1, 2, ... once per `seconds` of
// frame time. Each subscription runs its own timer from the frame after the one it was made in,
// emits from the Update phase (more than once in a frame that spans several periods), never
// completes, and stops when disposed. A running timer belongs to the loop: it keeps going when its
// handle is dropped and is released with the loop. Throws ArgumentOutOfRangeException unless
// `seconds` is a positive number; asserts that a runtime exists. The stream keeps that runtime's
// loop, so it is subscribed only while the runtime lives.
Observable<std::int64_t> Interval(double seconds, EIntervalTime time = EIntervalTime::Scaled);

}  // namespace Engine
