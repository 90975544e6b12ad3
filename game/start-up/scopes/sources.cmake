# The application's and the scenes' dependency-injection scopes.
list(APPEND GAME_SOURCES
  start-up/scopes/GameplayScope.cpp
  start-up/scopes/HomeBootstrap.cpp
  start-up/scopes/RootScope.cpp
  start-up/scopes/SceneScope.cpp
  start-up/scopes/SceneScopes.cpp
  start-up/scopes/ScopeTypes.cpp
)
