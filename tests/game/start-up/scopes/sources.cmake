list(APPEND GAME_TEST_SOURCES
  start-up/scopes/GameStartTests.cpp
  start-up/scopes/HomeBootstrapTests.cpp
  start-up/scopes/LevelScopeTests.cpp
  start-up/scopes/RootScopeTests.cpp
  start-up/scopes/SceneScopeOrderTests.cpp
)
