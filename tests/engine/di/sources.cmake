# Tests of the engine's dependency-injection container.
list(APPEND ENGINE_TEST_SOURCES
  di/InjectionTests.cpp
  di/MessageBrokerRegistrationTests.cpp
  di/RegistrationTests.cpp
  di/SceneRegistrationTests.cpp
  di/ScopeLifecycleTests.cpp
)
