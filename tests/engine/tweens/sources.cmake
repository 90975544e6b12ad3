# Tests of the engine's tweens module.
list(APPEND ENGINE_TEST_SOURCES
  tweens/ComponentTweensTests.cpp
  tweens/EaseTests.cpp
  tweens/SequenceTests.cpp
  tweens/TransformTweensTests.cpp
  tweens/TweenTests.cpp
)
