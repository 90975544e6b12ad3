# Tests of the logging facade and its engine sink.
list(APPEND FRAMEWORK_TEST_SOURCES
  logging/LogTests.cpp
)
