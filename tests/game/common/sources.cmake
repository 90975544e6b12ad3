# Tests of what every area shares: locations, level references, the global context, loading tasks and versions.
list(APPEND GAME_TEST_SOURCES
  common/LocationTests.cpp
  common/VersionTests.cpp
)
