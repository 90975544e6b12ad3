# Sources of the engine's core module: log, assertions, exceptions, disposables, clocks, random.
list(APPEND ENGINE_SOURCES
  core/Assert.cpp
  core/Clocks.cpp
  core/Disposable.cpp
  core/Log.cpp
  core/Object.cpp
  core/Random.cpp
)
