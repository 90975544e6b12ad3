# Tests of the scene-hierarchy queries, the scene-object key and the click listener, and of the
# small shared operations.
list(APPEND FRAMEWORK_TEST_SOURCES
  extensions/SceneObjectExtensionsTests.cpp
  extensions/ExtensionsTests.cpp
  extensions/TweenTaskExtensionsTests.cpp
)
