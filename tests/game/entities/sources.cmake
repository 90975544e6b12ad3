# Tests of the level's interactive objects: finding them, their claims, the level's context, their
# state controllers, states and variables, and the highlight and opacity handlers.
list(APPEND GAME_TEST_SOURCES
  entities/ClaimServiceTests.cpp
  entities/FSMStateControllerTests.cpp
  entities/HighlightAndOpacityTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/ObjectServiceTests.cpp
  entities/RequireWorkerWithResourcesStateTests.cpp
  entities/StateControllerSaveTests.cpp
  entities/StateControllerTests.cpp
  entities/StateTests.cpp
)
