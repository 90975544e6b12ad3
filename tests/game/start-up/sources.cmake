list(APPEND GAME_TEST_SOURCES
  start-up/AudioSettingsTests.cpp
  start-up/LevelAudioTests.cpp
  start-up/LoaderTests.cpp
  start-up/LocationTests.cpp
  start-up/PreloadingTests.cpp
  start-up/RootServicesTests.cpp
  start-up/RuntimeResourcesTests.cpp
  start-up/SaveDocumentTests.cpp
  start-up/SaveRecordsTests.cpp
  start-up/SceneSerializationTests.cpp
  start-up/SceneServiceTests.cpp
  start-up/VersionTests.cpp
)
