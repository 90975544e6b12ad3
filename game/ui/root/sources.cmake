# Sources of the root layout, the root window manager, the root windows (the briefing window
# among them) and the scene loader window.
list(APPEND GAME_SOURCES
  ui/root/AssetLoadingWindow.cpp
  ui/root/BriefingWindow.cpp
  ui/root/LoaderWindow.cpp
  ui/root/RootLayout.cpp
  ui/root/RootWindowManager.cpp
  ui/root/SimpleDialogueWindow.cpp
  ui/root/UIPreloadingLockWindow.cpp
  ui/root/WindowParts.cpp
  ui/root/WindowTypes.cpp
)
