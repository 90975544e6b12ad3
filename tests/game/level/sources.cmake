# Tests of level play: the goals.
list(APPEND GAME_TEST_SOURCES
  level/GoalServiceTests.cpp
)
