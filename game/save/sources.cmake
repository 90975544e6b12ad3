# Sources of the save document and its records, the game's save service, scene serialisation and migrations.
list(APPEND GAME_SOURCES
  save/GameSaveService.cpp
  save/MigrationService.cpp
  save/ProgressRecords.cpp
  save/SaveObject.cpp
  save/SaveRecords.cpp
  save/SceneData.cpp
  save/SceneSerializationService.cpp
)
