# Sources of the frame-driven timers.
list(APPEND FRAMEWORK_SOURCES
  time/RandomRangeTimer.cpp
  time/Timer.cpp
)
