# Sources of level play: the resource vocabulary and the level's stock.
list(APPEND GAME_SOURCES
  level/EResourceType.cpp
  level/LevelTypes.cpp
  level/ResourceService.cpp
  level/Resources.cpp
)
