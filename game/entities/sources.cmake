# Sources of the level's interactive objects: the object, claim and level-context services, the
# marker components, and the highlight and opacity handlers of the states.
list(APPEND GAME_SOURCES
  entities/ClaimService.cpp
  entities/EntitiesTypes.cpp
  entities/HighlightHandler.cpp
  entities/LevelContextService.cpp
  entities/ObjectService.cpp
  entities/OpacityHandler.cpp
  entities/RendererMaterials.cpp
)
