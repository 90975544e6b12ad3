# Tests of the level's interactive objects: finding them, their claims and the level's context,
# their state controllers, states and variables.
list(APPEND GAME_TEST_SOURCES
  entities/ClaimServiceTests.cpp
  entities/FSMStateControllerTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/ObjectServiceTests.cpp
  entities/StateControllerSaveTests.cpp
  entities/StateControllerTests.cpp
  entities/StateTests.cpp
)
