# Sources of the engine's audio module: clips, sources, the mixer (and its authored form) and the
# listener, played headless.
list(APPEND ENGINE_SOURCES
  audio/AudioMixer.cpp
  audio/AudioMixerAsset.cpp
  audio/AudioSource.cpp
)
