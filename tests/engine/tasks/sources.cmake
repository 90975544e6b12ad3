# Tests of the engine's tasks module.
list(APPEND ENGINE_TEST_SOURCES
  tasks/CancellationTests.cpp
  tasks/TaskTests.cpp
  tasks/LoopAwaitablesTests.cpp
  tasks/TaskCombinatorsTests.cpp
)
