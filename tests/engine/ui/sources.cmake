# Tests of the engine's ui module.
list(APPEND ENGINE_TEST_SOURCES
  ui/ButtonTests.cpp
  ui/CanvasRaycastTests.cpp
  ui/RectLayoutTests.cpp
  ui/ScrollSnapListTests.cpp
  ui/UIDocumentTests.cpp
)
