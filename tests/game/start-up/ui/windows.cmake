list(APPEND GAME_TEST_SOURCES
  start-up/ui/FPSCounterTests.cpp
  start-up/ui/RootWindowsTests.cpp
)
