# Sources of the engine's core module: log, assertions, exceptions, the callback guard, disposables,
# clocks, random.
list(APPEND ENGINE_SOURCES
  core/Assert.cpp
  core/CallbackGuard.cpp
  core/Clocks.cpp
  core/Disposable.cpp
  core/Log.cpp
  core/Object.cpp
  core/Random.cpp
)
