# Benchmarks of the game layer: the built game's long run, a busy level's frame beside a plain
# loop of its irreducible work, the level's controller query, the way-point graph's searches
# beside Boost Graph's Dijkstra search and a plain hash map, and the level's path answers after an
# object is attached beside one Dijkstra search per obstacle. GameSession.h is the game session
# the game's benchmarks share.
list(APPEND GAME_BENCH_SOURCES
  BusyFrameBench.cpp
  GameRunBench.cpp
  GameSession.h
  ObjectServiceBench.cpp
  PathBench.cpp
)
