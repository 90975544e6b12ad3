list(APPEND GAME_TEST_SOURCES
  content/ForestLevelCamerasTests.cpp
  content/ForestLevelFieldTests.cpp
  content/ForestLevelObjectsTests.cpp
  content/ForestLevelPathsTests.cpp
  content/ForestLevelWaitsTests.cpp
  content/ForestLevelWorkersTests.cpp
  content/ShippedContentTests.cpp
)
