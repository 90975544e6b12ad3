# Tests of the level's interactive objects: finding them, their claims, the level's context, and the
# highlight and opacity handlers.
list(APPEND GAME_TEST_SOURCES
  entities/ClaimServiceTests.cpp
  entities/HighlightAndOpacityTests.cpp
  entities/LevelContextServiceTests.cpp
  entities/ObjectServiceTests.cpp
)
