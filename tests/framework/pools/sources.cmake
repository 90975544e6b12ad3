# Tests of the object pools.
list(APPEND FRAMEWORK_TEST_SOURCES
  pools/PoolTests.cpp
)
