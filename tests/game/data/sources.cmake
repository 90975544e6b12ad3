list(APPEND GAME_TEST_SOURCES
  data/DataRecordsTests.cpp
  data/ProjectSettingsTests.cpp
  data/RemoteSettingsServiceTests.cpp
)
