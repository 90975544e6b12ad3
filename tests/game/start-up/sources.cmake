# Tests of the program's start: the game's platform and application, the loader scene, the home bootstrap and the pause handler.
list(APPEND GAME_TEST_SOURCES
  start-up/GamePlatformTests.cpp
  start-up/HomeBootstrapTests.cpp
  start-up/LoaderTests.cpp
  start-up/RootServicesTests.cpp
)
