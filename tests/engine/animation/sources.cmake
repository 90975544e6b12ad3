# Tests of the engine's animation module.
list(APPEND ENGINE_TEST_SOURCES
  animation/AnimatorTests.cpp
  animation/SkeletonAnimationTests.cpp
  animation/SplineTests.cpp
  animation/StateMachineTests.cpp
)
