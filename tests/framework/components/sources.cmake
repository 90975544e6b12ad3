# Tests of the movement and animation building blocks.
list(APPEND FRAMEWORK_TEST_SOURCES
  components/ComponentsTests.cpp
)
