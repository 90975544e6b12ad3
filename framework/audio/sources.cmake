# Sources of sound and music playback.
list(APPEND FRAMEWORK_SOURCES
  audio/AudioPlayableController.cpp
  audio/AudioPlayablePool.cpp
  audio/AudioService.cpp
  audio/MusicService.cpp
)
