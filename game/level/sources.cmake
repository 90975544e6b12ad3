# Sources of level play: the goals.
list(APPEND GAME_SOURCES
  level/Goal.cpp
  level/GoalService.cpp
  level/LevelTypes.cpp
)
