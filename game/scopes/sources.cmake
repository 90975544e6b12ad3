# Sources of the composition root: the root scope, the scene scopes and their step tables.
list(APPEND GAME_SOURCES
  scopes/GameplayScope.cpp
  scopes/GameTypes.cpp
  scopes/RootScope.cpp
  scopes/RunnerScope.cpp
  scopes/SceneScope.cpp
  scopes/SceneScopes.cpp
  scopes/ScopeTypes.cpp
  scopes/WorkerScope.cpp
)
