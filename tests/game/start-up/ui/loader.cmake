# Tests of the scene loader window.
list(APPEND GAME_TEST_SOURCES
  start-up/ui/LoaderWindowTests.cpp
)
