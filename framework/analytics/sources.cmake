# Sources of the analytics fan-out.
list(APPEND FRAMEWORK_SOURCES
  analytics/AnalyticsService.cpp
)
