# Sources of the level's interactive objects: the object, claim and level-context services, the
# marker components, the state controllers with their states, variables and feedback handlers, the
# highlight and opacity handlers of the states, and the trigger and camera zones.
list(APPEND GAME_SOURCES
  entities/ActionHandler.cpp
  entities/AudioHandler.cpp
  entities/CameraZone.cpp
  entities/ClaimService.cpp
  entities/EntitiesTypes.cpp
  entities/FSMStateController.cpp
  entities/ForwardStateController.cpp
  entities/HighlightHandler.cpp
  entities/InteractiveObject.cpp
  entities/JumpHandler.cpp
  entities/LevelContextService.cpp
  entities/LoopStateController.cpp
  entities/ObjectService.cpp
  entities/OpacityHandler.cpp
  entities/RendererMaterials.cpp
  entities/State.cpp
  entities/StateBase.cpp
  entities/StateBuilder.cpp
  entities/StateControllerSetState.cpp
  entities/TriggerZone.cpp
  entities/VFXHandler.cpp
  entities/VariableScope.cpp
)
