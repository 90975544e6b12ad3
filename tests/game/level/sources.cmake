# Tests of level play: the resource vocabulary, the level's stock and the goals.
list(APPEND GAME_TEST_SOURCES
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/TimeServiceTests.cpp
)
