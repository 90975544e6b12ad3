# Tests of the platform services.
list(APPEND FRAMEWORK_TEST_SOURCES
  platform/PlatformServicesTests.cpp
)
