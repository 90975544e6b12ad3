# Tests of the in-level interface: the level layout, the level window manager, the level windows,
# the time bar and the tap-to-collect bubbles.
list(APPEND GAME_TEST_SOURCES
  ui/level/GameLayoutTests.cpp
  ui/level/LevelHudTests.cpp
  ui/level/LevelWindowsTests.cpp
)
