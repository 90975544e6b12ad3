# Sources of level play: the resource vocabulary, the level's stock, the goals and pointer input.
list(APPEND GAME_SOURCES
  level/DepthAlignComponent.cpp
  level/EResourceType.cpp
  level/EllipsePathRotationController.cpp
  level/GameStateManager.cpp
  level/Goal.cpp
  level/GoalService.cpp
  level/LevelTypes.cpp
  level/MouseInputService.cpp
  level/PositionDistributeHelper.cpp
  level/ResourceService.cpp
  level/Resources.cpp
  level/SkeletonAligner.cpp
  level/SkeletonAnimationRandomTime.cpp
  level/TimeService.cpp
  level/TransformPositionAttachment.cpp
)
