# Tests of the map and its progression: the order of locations, levels and meta levels.
list(APPEND GAME_TEST_SOURCES
  map/LevelMapServiceTests.cpp
)
