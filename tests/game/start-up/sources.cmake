# Tests of the program's start: the game's platform and application and its run, the loader scene,
# the home bootstrap and the pause handler.
list(APPEND GAME_TEST_SOURCES
  start-up/GamePlatformTests.cpp
  start-up/GameRunTests.cpp
  start-up/HomeBootstrapTests.cpp
  start-up/LoaderTests.cpp
  start-up/RootServicesTests.cpp
)
