# Sources of the movement and animation building blocks.
list(APPEND FRAMEWORK_SOURCES
  components/AnimatorGroup.cpp
  components/LineEvaluator.cpp
  components/Movements.cpp
  components/ObjectMovement.cpp
  components/SpriteFrameAnimation.cpp
)
