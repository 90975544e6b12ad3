# Sources of what every area shares: locations, level references, the global context, loading tasks and versions.
list(APPEND GAME_SOURCES
  common/GameLocation.cpp
  common/GameVersion.cpp
  common/GlobalContextService.cpp
  common/LevelReferences.cpp
)
# The build's application version reaches the game here only, as a definition of the one file
# that reports it.
set_property(SOURCE common/GameVersion.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUORVANE_APP_VERSION="${QUORVANE_APP_VERSION}")
