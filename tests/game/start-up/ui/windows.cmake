list(APPEND GAME_TEST_SOURCES
  start-up/ui/AssetLoadingWindowTests.cpp
  start-up/ui/FPSCounterTests.cpp
  start-up/ui/RootWindowsTests.cpp
  start-up/ui/SimpleDialogueWindowTests.cpp
)
