# Tests of level play: the resource vocabulary, the level's stock, the goals, pointer input,
# the state manager and the clock, the level camera and its shake, the way-point graph with its
# path seekers, the walkers' movement and chain of steps, the worker figure, the answers of which
# objects the crew can serve now, the small scene components and the clearing that the level-play
# tests share.
list(APPEND GAME_TEST_SOURCES
  level/AITaskRunnerTests.cpp
  level/AdditionalObjectRewardServiceTests.cpp
  level/AviabilityTests.cpp
  level/ClearingFixtureTests.cpp
  level/CoreGameCameraServiceTests.cpp
  level/DirectionalAnimatorTests.cpp
  level/FogOfWarTests.cpp
  level/ClearingQueueTests.cpp
  level/ClearingTapTests.cpp
  level/GameStateManagerTests.cpp
  level/GoalServiceTests.cpp
  level/LevelStatesTests.cpp
  level/MouseInputServiceTests.cpp
  level/MovementControllerTests.cpp
  level/PathAviabilityServiceTests.cpp
  level/PathSearchReferenceTests.cpp
  level/PathSeekerTests.cpp
  level/ResourceServiceTests.cpp
  level/ResourcesTests.cpp
  level/ScrollCoreGameInputControllerTests.cpp
  level/ShakeServiceTests.cpp
  level/SceneComponentsTests.cpp
  level/SkeletonAttachmentControllerTests.cpp
  level/TaskServiceTests.cpp
  level/TimeServiceTests.cpp
  level/WayPointPathGraphTests.cpp
  level/WorkerAnimatorTests.cpp
  level/WorkerServiceTests.cpp
  level/WorkerTests.cpp
  level/WorkerFigureTests.cpp
)
