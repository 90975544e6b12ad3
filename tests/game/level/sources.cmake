# Tests of level play: the resource vocabulary, the level's stock, the goals, pointer input, and the
# worker figure with its directional views and carried items.
list(APPEND GAME_TEST_SOURCES
  level/DirectionalAnimatorTests.cpp
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/MouseInputServiceTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/SkeletonAttachmentControllerTests.cpp
  level/TimeServiceTests.cpp
  level/WorkerFigureTests.cpp
)
