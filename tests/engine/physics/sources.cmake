# Tests of the engine's physics module.
list(APPEND ENGINE_TEST_SOURCES
  physics/PhysicsWorldTests.cpp
)
