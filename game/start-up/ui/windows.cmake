# Sources of the root layout, the root windows and the frame-rate counter.
list(APPEND GAME_SOURCES
  start-up/ui/AssetLoadingWindow.cpp
  start-up/ui/FrameRateCounter.cpp
  start-up/ui/RootLayout.cpp
  start-up/ui/RootWindowManager.cpp
  start-up/ui/SimpleDialogueWindow.cpp
  start-up/ui/UIFPSCounter.cpp
  start-up/ui/UIPreloadingLockWindow.cpp
  start-up/ui/WindowParts.cpp
  start-up/ui/WindowTypes.cpp
)
