# Tests of the engine's streams module.
list(APPEND ENGINE_TEST_SOURCES
  streams/CompositeDisposableTests.cpp
  streams/IntervalTests.cpp
  streams/OperatorTests.cpp
  streams/ReactivePropertyTests.cpp
  streams/SubjectTests.cpp
)
