# Sources of the engine's cancellation and task module.
list(APPEND ENGINE_SOURCES
  tasks/Cancellation.cpp
  tasks/LoopAwaitables.cpp
  tasks/Task.cpp
  tasks/TaskScheduler.cpp
)
