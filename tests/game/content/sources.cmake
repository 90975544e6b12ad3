list(APPEND GAME_TEST_SOURCES
  content/ForestLevelObjectsTests.cpp
  content/ForestLevelPathsTests.cpp
  content/ShippedContentTests.cpp
)
