# Tests of the generic state machine.
list(APPEND FRAMEWORK_TEST_SOURCES
  state-machine/GenericStateMachineTests.cpp
)
