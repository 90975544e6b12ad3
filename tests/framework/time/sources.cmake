# Tests of the frame-driven timers.
list(APPEND FRAMEWORK_TEST_SOURCES
  time/TimerTests.cpp
)
