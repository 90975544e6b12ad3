# Sources of the engine's animation module: animator state graphs, the skeletal-animation runtime,
# the visual state machine and splines.
list(APPEND ENGINE_SOURCES
  animation/AnimationState.cpp
  animation/Animator.cpp
  animation/AnimatorController.cpp
  animation/Skeleton.cpp
  animation/SkeletonComponent.cpp
  animation/SkeletonData.cpp
  animation/Spline.cpp
  animation/SplineContainer.cpp
  animation/StateMachine.cpp
)
