# Tests of the analytics fan-out.
list(APPEND FRAMEWORK_TEST_SOURCES
  analytics/AnalyticsServiceTests.cpp
)
