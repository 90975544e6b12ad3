# Sources of the engine's audio module: clips, sources, the mixer and the listener, played headless.
list(APPEND ENGINE_SOURCES
  audio/AudioMixer.cpp
  audio/AudioSource.cpp
)
