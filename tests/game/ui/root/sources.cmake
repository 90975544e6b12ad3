# Tests of the root layout, the root window manager, the root windows and the scene loader window.
list(APPEND GAME_TEST_SOURCES
  ui/root/AssetLoadingWindowTests.cpp
  ui/root/LoaderWindowTests.cpp
  ui/root/RootWindowsTests.cpp
  ui/root/SimpleDialogueWindowTests.cpp
)
