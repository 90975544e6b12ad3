# Tests of the composition root: the root scope, the scene scopes and their step tables.
list(APPEND GAME_TEST_SOURCES
  scopes/GameStartTests.cpp
  scopes/LevelScopeTests.cpp
  scopes/RootScopeTests.cpp
  scopes/SceneScopeOrderTests.cpp
  scopes/TypeNamesTests.cpp
  scopes/WorkerScopeTests.cpp
)
