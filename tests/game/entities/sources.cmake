# Tests of the level's interactive objects: finding them, their claims, the level's context, their
# state controllers, states and variables, the highlight and opacity handlers, the trigger and
# camera zones, the runners with the move and spawn-runner states, and the saved level actions.
list(APPEND GAME_TEST_SOURCES
  entities/ActionHandlerTests.cpp
  entities/AnimatedStateTests.cpp
  entities/CameraZoneTests.cpp
  entities/ClaimServiceTests.cpp
  entities/CounterDisplayTests.cpp
  entities/EnvironmentEffectsTests.cpp
  entities/FeedbackHandlersTests.cpp
  entities/FSMStateControllerTests.cpp
  entities/GotoStateTests.cpp
  entities/HighlightAndOpacityTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/MoveStateTests.cpp
  entities/ObjectBuildersTests.cpp
  entities/ObjectServiceTests.cpp
  entities/ObjectViewsTests.cpp
  entities/RequireWorkerWithResourcesStateTests.cpp
  entities/RunnerTests.cpp
  entities/SavedLevelActionsTests.cpp
  entities/SkeletonViewsTests.cpp
  entities/SpawnRunnerStateTests.cpp
  entities/StateActionTests.cpp
  entities/StateControllerSaveTests.cpp
  entities/StateControllerTests.cpp
  entities/StateTests.cpp
  entities/TapStatesTests.cpp
  entities/TimeoutBarProviderTests.cpp
  entities/WaitUntilStateTests.cpp
)
