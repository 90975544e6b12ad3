# Sources of level play: the resource vocabulary, the level's stock, the goals, pointer input, and
# the worker figure's directional views and carried items.
list(APPEND GAME_SOURCES
  level/DirectionalAnimator.cpp
  level/EResourceType.cpp
  level/GameStateManager.cpp
  level/Goal.cpp
  level/GoalService.cpp
  level/LevelTypes.cpp
  level/MouseInputService.cpp
  level/ResourceService.cpp
  level/Resources.cpp
  level/SkeletonAttachmentController.cpp
  level/TimeService.cpp
  level/WorkerAnimatorEventListener.cpp
)
