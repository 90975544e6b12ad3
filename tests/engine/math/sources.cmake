# Tests of the engine's math module.
list(APPEND ENGINE_TEST_SOURCES
  math/MathTests.cpp
)
