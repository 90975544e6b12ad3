# Sources of the in-level interface: the level layout, the level window manager, the level windows,
# the time bar, the tap-to-collect bubbles, the outlines, the error icons, the icons over objects and the placement records the states carry.
list(APPEND GAME_SOURCES
  ui/level/ApplyBoosterWindow.cpp
  ui/level/CoreGameWindowManager.cpp
  ui/level/ExtraTimeWindow.cpp
  ui/level/GameLayout.cpp
  ui/level/LevelInterfaceTypes.cpp
  ui/level/LostLifeWindow.cpp
  ui/level/PauseWindow.cpp
  ui/level/UIErrorTaskDrawer.cpp
  ui/level/UIIconOverObjectService.cpp
  ui/level/UIOutlineService.cpp
  ui/level/UITapObjectService.cpp
  ui/level/UITimebar.cpp
)
