# Tests of the in-level interface: the level layout, the level window manager, the level windows,
# the time bar, the tap-to-collect bubbles and the first versions of the level's overlays.
list(APPEND GAME_TEST_SOURCES
  ui/level/GameLayoutTests.cpp
  ui/level/LevelHudTests.cpp
  ui/level/LevelOverlayFirstVersionsTests.cpp
  ui/level/LevelOverlayStandInTests.cpp
  ui/level/LevelWindowsTests.cpp
  ui/level/OverlayAnchoringTests.cpp
  ui/level/OverlayPoolTests.cpp
  ui/level/UIGoalPanelTests.cpp
  ui/level/UIIconAndTextSlotControllerTests.cpp
  ui/level/UIResourcePanelTests.cpp
  ui/level/UITimeBoosterPanelTests.cpp
  ui/level/UITimebarTests.cpp
)
