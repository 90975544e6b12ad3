# Sources of the engine's effects module: particle systems simulated headless.
list(APPEND ENGINE_SOURCES
  effects/ParticleSystem.cpp
)
