# Benchmarks of the engine layer.
list(APPEND ENGINE_BENCH_SOURCES
  TaskBench.cpp
)
