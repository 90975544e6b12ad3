# Tests of the engine's text module.
list(APPEND ENGINE_TEST_SOURCES
  text/FormatTests.cpp
)
