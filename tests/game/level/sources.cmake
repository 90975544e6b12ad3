# Tests of level play: the resource vocabulary, the level's stock, the goals, pointer input,
# the state manager and the clock, the way-point graph with its path seekers, and the walkers' movement.
list(APPEND GAME_TEST_SOURCES
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/MouseInputServiceTests.cpp
  level/MovementControllerTests.cpp
  level/PathSearchReferenceTests.cpp
  level/PathSeekerTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/TimeServiceTests.cpp
  level/WayPointPathGraphTests.cpp
)
