# Sources of the map and its progression: the order of locations, levels and meta levels.
list(APPEND GAME_SOURCES
  map/LevelMapService.cpp
)
