# Sources of the game's service and component base, scene injection and small caches.
list(APPEND FRAMEWORK_SOURCES
  core/CoreComponent.cpp
  core/CoreObject.cpp
  core/InjectedComponentRegistry.cpp
  core/PerformOnDispose.cpp
  core/SceneAutoInjector.cpp
)
