# Sources of the scene loader window.
list(APPEND GAME_SOURCES
  start-up/ui/LoaderWindow.cpp
)
