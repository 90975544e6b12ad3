# Tests of level play: the resource vocabulary, the level's stock, the goals and pointer input.
list(APPEND GAME_TEST_SOURCES
  level/AITaskRunnerTests.cpp
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/MouseInputServiceTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/SceneComponentsTests.cpp
  level/TimeServiceTests.cpp
)
