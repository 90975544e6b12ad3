# Tests of level play: the resource vocabulary, the level's stock, the goals, pointer input,
# the state manager and the clock, and the way-point graph with its path seekers.
list(APPEND GAME_TEST_SOURCES
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/MouseInputServiceTests.cpp
  level/PathSearchReferenceTests.cpp
  level/PathSeekerTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/TimeServiceTests.cpp
  level/WayPointPathGraphTests.cpp
)
