# Sources of the level's interactive objects: the object, claim and level-context services, the
# marker components, the state controllers with their states, variables and feedback handlers, the
# states' actions with their target selectors and the level's variable store, the highlight and
# opacity handlers of the states, the trigger and camera zones, the runners that move and spawn-runner
# states send, and the level's saved pending actions.
list(APPEND GAME_SOURCES
  entities/ActionHandler.cpp
  entities/ActionHandlerFSM.cpp
  entities/ActionHandlerStandard.cpp
  entities/ActionSceneScope.cpp
  entities/AnimatedState.cpp
  entities/AudioHandler.cpp
  entities/AudioHandlerStandard.cpp
  entities/CameraZone.cpp
  entities/ClaimService.cpp
  entities/EntitiesTypes.cpp
  entities/FSMStateController.cpp
  entities/ForwardStateController.cpp
  entities/HighlightHandler.cpp
  entities/IdlePlayer.cpp
  entities/InteractiveObject.cpp
  entities/JumpHandler.cpp
  entities/JumpHandlerCustom.cpp
  entities/JumpHandlerSkeleton.cpp
  entities/JumpHandlerTween.cpp
  entities/LevelContextService.cpp
  entities/LoopStateController.cpp
  entities/MoveState.cpp
  entities/MoveStateTargetSelector.cpp
  entities/ObjectService.cpp
  entities/OpacityHandler.cpp
  entities/RendererMaterials.cpp
  entities/RequireWorkerWithResourcesState.cpp
  entities/Runner.cpp
  entities/RunnerDirectionalAnimator.cpp
  entities/SavedActions.cpp
  entities/SavedLevelActionsService.cpp
  entities/State.cpp
  entities/SavedSceneObjectView.cpp
  entities/SerializableSkeletonAnimation.cpp
  entities/SerializedSceneObject.cpp
  entities/SkeletonSyncWithInteract.cpp
  entities/SpawnRunnerState.cpp
  entities/StateActionApplyBooster.cpp
  entities/StateActionBase.cpp
  entities/StateActionBroadcastStateMessage.cpp
  entities/StateActionCleanEnvironemnt.cpp
  entities/StateActionComposite.cpp
  entities/StateActionIncreaseCounter.cpp
  entities/StateActionPushTime.cpp
  entities/StateActionRotateTransform.cpp
  entities/StateActionRunSkeletonAnimation.cpp
  entities/StateActionSetSkeletonSkinRecursively.cpp
  entities/StateActionSetStateControllerState.cpp
  entities/StateActionShakeCamera.cpp
  entities/StateActionToggleSceneObject.cpp
  entities/StateActionUnclaimAll.cpp
  entities/StateActionUnclaimLatest.cpp
  entities/StateBase.cpp
  entities/StateBuilder.cpp
  entities/StateControllerSetState.cpp
  entities/StateScopes.cpp
  entities/TriggerZone.cpp
  entities/VFXHandler.cpp
  entities/VFXHandlerStandard.cpp
  entities/VariableSceneObjectSelector.cpp
  entities/VariableScope.cpp
)
