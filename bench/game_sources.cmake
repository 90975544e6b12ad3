# Benchmarks of the game layer: the built game's long run, the level's controller query, and the
# way-point graph's searches beside Boost Graph's Dijkstra search and a plain hash map.
list(APPEND GAME_BENCH_SOURCES
  GameRunBench.cpp
  ObjectServiceBench.cpp
  PathBench.cpp
)
