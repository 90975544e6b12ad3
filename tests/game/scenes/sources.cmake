# Tests of scene loading and preloading, asset preloading and runtime resources by address.
list(APPEND GAME_TEST_SOURCES
  scenes/PreloadingTests.cpp
  scenes/RuntimeResourcesTests.cpp
  scenes/SceneServiceTests.cpp
)
