# Tests of the engine's core module.
list(APPEND ENGINE_TEST_SOURCES
  core/CoreTests.cpp
)
