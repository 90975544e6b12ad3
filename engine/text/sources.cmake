# Sources of the engine's text module: composite formatting.
list(APPEND ENGINE_SOURCES
  text/Format.cpp
)
