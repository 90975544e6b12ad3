list(APPEND GAME_TEST_SOURCES
  map/LevelMapServiceTests.cpp
)
