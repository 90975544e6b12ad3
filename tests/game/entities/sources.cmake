# Tests of the level's interactive objects: finding them, their claims and the level's context.
list(APPEND GAME_TEST_SOURCES
  entities/ClaimServiceTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/ObjectServiceTests.cpp
)
