# Tests of the engine's effects module.
list(APPEND ENGINE_TEST_SOURCES
  effects/ParticleSystemTests.cpp
)
