list(APPEND GAME_TEST_SOURCES
  content/ForestLevelCamerasTests.cpp
  content/ForestLevelFogTests.cpp
  content/ForestLevelObjectsTests.cpp
  content/ForestLevelPathsTests.cpp
  content/ForestLevelWorkersTests.cpp
  content/ShippedContentTests.cpp
)
