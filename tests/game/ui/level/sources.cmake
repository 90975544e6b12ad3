# Tests of the in-level interface: the level layout, the level window manager, the level windows,
# the time bar, the tap-to-collect bubbles, the error icons and the icons over objects.
list(APPEND GAME_TEST_SOURCES
  ui/level/GameLayoutTests.cpp
  ui/level/LevelHudTests.cpp
  ui/level/LevelOverlayStandInTests.cpp
  ui/level/LevelWindowsTests.cpp
)
