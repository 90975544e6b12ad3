# Tests of the engine's frame loop.
list(APPEND ENGINE_TEST_SOURCES
  loop/LoopTests.cpp
)
