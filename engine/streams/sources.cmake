# Sources of the engine's streams module.
list(APPEND ENGINE_SOURCES
  streams/CompositeDisposable.cpp
  streams/Interval.cpp
)
