# Sources of the engine's input module: the primary pointer and screen-point queries.
list(APPEND ENGINE_SOURCES
  input/PointerDevice.cpp
  input/ScreenPointQuery.cpp
)
