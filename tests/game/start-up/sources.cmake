list(APPEND GAME_TEST_SOURCES
  start-up/LocationTests.cpp
  start-up/RootServicesTests.cpp
  start-up/VersionTests.cpp
)
