# Tests of the engine's audio module.
list(APPEND ENGINE_TEST_SOURCES
  audio/AudioTests.cpp
)
