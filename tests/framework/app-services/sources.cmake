# Tests of the application state services.
list(APPEND FRAMEWORK_TEST_SOURCES
  app-services/AppServicesTests.cpp
)
