# Sources of the program's start: the game's platform and application, the loader scene, the home bootstrap and the pause handler.
list(APPEND GAME_SOURCES
  start-up/ApplicationPauseHandler.cpp
  start-up/GameApplication.cpp
  start-up/GameLoader.cpp
  start-up/GamePlatform.cpp
  start-up/HomeBootstrap.cpp
)
