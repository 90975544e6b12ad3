list(APPEND GAME_TEST_SOURCES
  content/ForestLevelCamerasTests.cpp
  content/ForestLevelEnvironmentTests.cpp
  content/ForestLevelFieldTests.cpp
  content/ForestLevelFogTests.cpp
  content/ForestLevelObjectsTests.cpp
  content/ForestLevelPathsTests.cpp
  content/ForestLevelPlayTests.cpp
  content/ForestLevelRandomTapTests.cpp
  content/ForestLevelRunnersTests.cpp
  content/ForestLevelScriptTests.cpp
  content/ForestLevelTapsTests.cpp
  content/ForestLevelViewsTests.cpp
  content/ForestLevelWaitsTests.cpp
  content/ForestLevelWorkersTests.cpp
  content/LevelScript.cpp
  content/ShippedContentTests.cpp
)
