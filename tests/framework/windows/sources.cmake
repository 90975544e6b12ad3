# Tests of the framework's windows folder.
list(APPEND FRAMEWORK_TEST_SOURCES
  windows/UIBaseWindowTests.cpp
  windows/WindowManagerTests.cpp
)
