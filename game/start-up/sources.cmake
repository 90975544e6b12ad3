# Sources of the game's loader scene, locations, global context, loading steps, versions, save
# migrations, the save document, the saved interrupted level, runtime resources by address,
# preloading, scene loading, and the sound, music and language settings with the services that
# choose what is heard.
list(APPEND GAME_SOURCES
  start-up/AmbientAudioService.cpp
  start-up/ApplicationPauseHandler.cpp
  start-up/GameLoader.cpp
  start-up/AssetPreloaderService.cpp
  start-up/AssetPreloadingTask.cpp
  start-up/AudioAssets.cpp
  start-up/AudioMixerRouting.cpp
  start-up/CoreGameAudioService.cpp
  start-up/GameLocation.cpp
  start-up/GameApplication.cpp
  start-up/GamePlatform.cpp
  start-up/GameSaveService.cpp
  start-up/GameVersion.cpp
  start-up/GameplayMusicService.cpp
  start-up/GlobalContextService.cpp
  start-up/LevelReferences.cpp
  start-up/MapMusicService.cpp
  start-up/MigrationService.cpp
  start-up/ProgressRecords.cpp
  start-up/RuntimeResourceAssets.cpp
  start-up/RuntimeResourcesService.cpp
  start-up/SaveObject.cpp
  start-up/SaveRecords.cpp
  start-up/SceneData.cpp
  start-up/ScenePreloadService.cpp
  start-up/SceneService.cpp
  start-up/SceneSerializationService.cpp
  start-up/SettingsService.cpp
  start-up/UIAudioService.cpp
)
