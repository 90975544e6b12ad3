list(APPEND GAME_TEST_SOURCES
  content/ForestLevelPathsTests.cpp
  content/ShippedContentTests.cpp
)
