# Sources of scene loading and preloading, asset preloading and runtime resources by address.
list(APPEND GAME_SOURCES
  scenes/AssetPreloaderService.cpp
  scenes/AudioAssets.cpp
  scenes/AssetPreloadingTask.cpp
  scenes/RuntimeResourceAssets.cpp
  scenes/RuntimeResourcesService.cpp
  scenes/ScenePreloadService.cpp
  scenes/SceneService.cpp
)
