# Tests of the level's interactive objects: finding them, their claims, the level's context, their
# state controllers, states and variables, the highlight and opacity handlers, and the trigger and
# camera zones.
list(APPEND GAME_TEST_SOURCES
  entities/ActionHandlerTests.cpp
  entities/AnimatedStateTests.cpp
  entities/CameraZoneTests.cpp
  entities/ClaimServiceTests.cpp
  entities/CounterDisplayTests.cpp
  entities/FSMStateControllerTests.cpp
  entities/FeedbackHandlersTests.cpp
  entities/GotoStateTests.cpp
  entities/HighlightAndOpacityTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/ObjectServiceTests.cpp
  entities/RequireWorkerWithResourcesStateTests.cpp
  entities/SkeletonViewsTests.cpp
  entities/StateActionTests.cpp
  entities/StateControllerSaveTests.cpp
  entities/StateControllerTests.cpp
  entities/StateTests.cpp
  entities/TimeoutBarProviderTests.cpp
  entities/WaitUntilStateTests.cpp
)
