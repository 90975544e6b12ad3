# Tests of level play: the resource vocabulary and the level's stock.
list(APPEND GAME_TEST_SOURCES
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
)
