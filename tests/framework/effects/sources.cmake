# Tests of the framework's effects folder.
list(APPEND FRAMEWORK_TEST_SOURCES
  effects/VFXServiceTests.cpp
)
