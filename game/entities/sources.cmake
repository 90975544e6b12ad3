# Sources of the level's interactive objects: the object, claim and level-context services and
# the marker components.
list(APPEND GAME_SOURCES
  entities/ClaimService.cpp
  entities/EntitiesTypes.cpp
  entities/LevelContextService.cpp
  entities/ObjectService.cpp
)
