# Sources of the engine's frame loop.
list(APPEND ENGINE_SOURCES
  loop/Loop.cpp
)
