# Tests of the engine's render module.
list(APPEND ENGINE_TEST_SOURCES
  render/CameraTests.cpp
  render/DebugLinesTests.cpp
  render/RenderDataTests.cpp
)
