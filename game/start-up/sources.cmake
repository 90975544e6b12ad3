# Sources of the game's locations, global context, loading steps, versions and save migrations.
list(APPEND GAME_SOURCES
  start-up/ApplicationPauseHandler.cpp
  start-up/GameLocation.cpp
  start-up/GameVersion.cpp
  start-up/GlobalContextService.cpp
  start-up/LevelReferences.cpp
  start-up/MigrationService.cpp
)
