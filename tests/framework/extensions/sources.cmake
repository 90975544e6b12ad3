# Tests of the scene-hierarchy queries, the scene-object key and the click listener.
list(APPEND FRAMEWORK_TEST_SOURCES
  extensions/SceneObjectExtensionsTests.cpp
)
