# Tests of the save service and its storage, and of the trusted wall clock.
list(APPEND FRAMEWORK_TEST_SOURCES
  services/SaveServiceTests.cpp
  services/TrustedTimeServiceTests.cpp
)
