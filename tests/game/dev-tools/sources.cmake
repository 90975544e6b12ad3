# Tests of the developer tools: the debug switches and the frame-rate counter.
list(APPEND GAME_TEST_SOURCES
  dev-tools/FPSCounterTests.cpp
)
