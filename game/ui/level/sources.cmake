# Sources of the in-level interface: the level layout, the level window manager, the level windows,
# the time bar, the tap-to-collect bubbles, the outlines, the progress bars, the rising amounts, the
# blocked-path trails, the error icons, the hints, the warning arrows, the icons over objects and the
# placement records the states carry.
list(APPEND GAME_SOURCES
  ui/level/ApplyBoosterWindow.cpp
  ui/level/CoreGameWindowManager.cpp
  ui/level/ExtraTimeWindow.cpp
  ui/level/GameLayout.cpp
  ui/level/GenericProgressBarProvider.cpp
  ui/level/GoalSlotController.cpp
  ui/level/LevelInterfaceTypes.cpp
  ui/level/LostLifeWindow.cpp
  ui/level/PauseWindow.cpp
  ui/level/PositionHolder.cpp
  ui/level/PositionHolderExtensions.cpp
  ui/level/ScreenPositionWithSceneObjectAnchorPositionProvider.cpp
  ui/level/ScreenPositionWithWorldAnchorPositionProvider.cpp
  ui/level/TweenExtensions.cpp
  ui/level/UIArrowService.cpp
  ui/level/UIBlockedPathDrawer.cpp
  ui/level/UIErrorTaskDrawer.cpp
  ui/level/UIFloatingResourceService.cpp
  ui/level/UIGoalPanel.cpp
  ui/level/UIGoalSlotController.cpp
  ui/level/UIHintService.cpp
  ui/level/UIIconAndTextSlotController.cpp
  ui/level/UIIconOverObjectService.cpp
  ui/level/UIOutlineService.cpp
  ui/level/UIProgressBarService.cpp
  ui/level/UIResourcePanel.cpp
  ui/level/UITapObjectService.cpp
  ui/level/UITimeBoosterPanel.cpp
  ui/level/UITimebar.cpp
)
