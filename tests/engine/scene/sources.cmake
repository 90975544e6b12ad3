# Tests of the engine's scene module.
list(APPEND ENGINE_TEST_SOURCES
  scene/ComponentLifecycleTests.cpp
  scene/DestructionTests.cpp
  scene/SceneQueryTests.cpp
  scene/TransformTests.cpp
)
