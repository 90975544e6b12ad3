# Sources of the engine's dependency-injection container.
list(APPEND ENGINE_SOURCES
  di/Container.cpp
  di/ContainerBuilder.cpp
  di/IObjectResolver.cpp
  di/SceneRegistration.cpp
  di/TypeName.cpp
)
