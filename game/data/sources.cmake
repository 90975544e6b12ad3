# Sources of the game's remote-data records, the remote-data service and the project settings.
list(APPEND GAME_SOURCES
  data/ContentTextResources.cpp
  data/DataObjects.cpp
  data/DataTypes.cpp
  data/RemoteSettingsService.cpp
  data/RuntimeProjectSettings.cpp
)
