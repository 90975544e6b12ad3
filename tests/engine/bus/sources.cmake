# Tests of the engine's bus module.
list(APPEND ENGINE_TEST_SOURCES
  bus/MessageBrokerTests.cpp
)
