# Tests of the engine's input module.
list(APPEND ENGINE_TEST_SOURCES
  input/PointerDeviceTests.cpp
)
