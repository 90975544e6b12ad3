# Sources of level play: the resource vocabulary, the level's stock, the goals, pointer input, the
# state manager and the clock, tap processing and drags, the level camera with its modes and the camera shake, the way-point
# graph with its path seekers, the walkers' movement and chain of steps, the worker figure's
# directional views and carried items, the worker registry, the answers of which objects the crew
# can serve now, and the small scene components.
list(APPEND GAME_SOURCES
  level/AdditionalObjectRewardService.cpp
  level/ApplyBoostersState.cpp
  level/AviabilityService.cpp
  level/ControllerAnswers.cpp
  level/CoreGameCameraService.cpp
  level/CoreGameInputProcessor.cpp
  level/DepthAlignComponent.cpp
  level/DirectionalAnimator.cpp
  level/EResourceType.cpp
  level/EffectsController.cpp
  level/EllipsePathRotationController.cpp
  level/FailedGameState.cpp
  level/FogOfWarLightComponent.cpp
  level/FogOfWarService.cpp
  level/GameCameraMode.cpp
  level/GameStateBase.cpp
  level/GameStateManager.cpp
  level/GameplayGameState.cpp
  level/Goal.cpp
  level/GoalService.cpp
  level/LevelTypes.cpp
  level/LinkWayPointMatrix.cpp
  level/LoadingGameState.cpp
  level/MouseInputService.cpp
  level/MovementController.cpp
  level/PathAviabilityService.cpp
  level/PathDebug.cpp
  level/PathDistances.cpp
  level/PathSearchCache.cpp
  level/PathSeeker.cpp
  level/PositionDistributeHelper.cpp
  level/RequestAdditionalTimeGameState.cpp
  level/ResourceService.cpp
  level/ResourceAviabilityService.cpp
  level/Resources.cpp
  level/ScrollCoreGameInputController.cpp
  level/ShakeService.cpp
  level/SkeletonAligner.cpp
  level/SkeletonAnimationRandomTime.cpp
  level/SkeletonAttachmentController.cpp
  level/SpeedModifiers.cpp
  level/Task.cpp
  level/TaskService.cpp
  level/TimeService.cpp
  level/TransformPositionAttachment.cpp
  level/VictoryGameState.cpp
  level/VirtualPathSeeker.cpp
  level/WaitingGameState.cpp
  level/WayPoint.cpp
  level/WayPointPathGraph.cpp
  level/WayPointPathSystemInstaller.cpp
  level/WayPointsPathSearchResult.cpp
  level/WorkerAnimator.cpp
  level/WorkerAnimatorEventListener.cpp
  level/Worker.cpp
  level/WorkerAviabilityService.cpp
  level/WorkerService.cpp
  level/WorkerSettings.cpp
  level/WorkerSpeedMultiplier.cpp
)
# Path costs, distances and walks decide paths and timings to the last bit: these files are built
# without fusing a product and a sum into one multiply-add, which rounds differently on hardware
# that has one.
set_source_files_properties(
  level/MovementController.cpp
  level/PathDistances.cpp
  level/VirtualPathSeeker.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off
)
