# Sources of level play: the resource vocabulary, the level's stock and the goals.
list(APPEND GAME_SOURCES
  level/EResourceType.cpp
  level/GameStateManager.cpp
  level/Goal.cpp
  level/GoalService.cpp
  level/LevelTypes.cpp
  level/ResourceService.cpp
  level/Resources.cpp
  level/TimeService.cpp
)
