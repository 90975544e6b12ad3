# Tests of level play: the resource vocabulary, the level's stock, the goals, and the way-point
# graph with its path seekers.
list(APPEND GAME_TEST_SOURCES
  level/GoalServiceTests.cpp
  level/PathSearchReferenceTests.cpp
  level/PathSeekerTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/WayPointPathGraphTests.cpp
)
