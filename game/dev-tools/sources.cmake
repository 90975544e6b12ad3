# Sources of the developer tools: the debug switches and the frame-rate counter.
list(APPEND GAME_SOURCES
  dev-tools/DevToolsTypes.cpp
  dev-tools/FrameRateCounter.cpp
  dev-tools/UIFPSCounter.cpp
)
