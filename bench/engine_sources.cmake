# Benchmarks of the engine layer.
list(APPEND ENGINE_BENCH_SOURCES
  ComponentBench.cpp
  PhysicsBench.cpp
  TaskBench.cpp
  TweenBench.cpp
)
