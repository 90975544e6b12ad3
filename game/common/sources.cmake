# Sources of what every area shares: locations, level references, the global context, loading tasks and versions.
list(APPEND GAME_SOURCES
  common/GameLocation.cpp
  common/GameVersion.cpp
  common/GlobalContextService.cpp
  common/LevelReferences.cpp
)
