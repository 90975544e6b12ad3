# Tests of the game's remote-data records, the remote-data service and the project settings.
list(APPEND GAME_TEST_SOURCES
  data/DataRecordsTests.cpp
  data/ProjectSettingsTests.cpp
  data/RemoteSettingsServiceTests.cpp
)
