# Tests of the service and component base, scene injection and the small caches.
list(APPEND FRAMEWORK_TEST_SOURCES
  core/CacheTests.cpp
  core/CoreObjectTests.cpp
  core/InjectedComponentRegistryTests.cpp
  core/OwnedTaskTests.cpp
  core/SceneAutoInjectorTests.cpp
)
