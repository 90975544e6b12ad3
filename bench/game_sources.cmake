# Benchmarks of the game layer: the built game's long run, the level's controller query, the
# way-point graph's searches beside Boost Graph's Dijkstra search and a plain hash map, and the
# level's path answers after an object is attached beside one Dijkstra search per obstacle.
list(APPEND GAME_BENCH_SOURCES
  GameRunBench.cpp
  ObjectServiceBench.cpp
  PathBench.cpp
)
