# Tests of sound and music playback.
list(APPEND FRAMEWORK_TEST_SOURCES
  audio/AudioServiceTests.cpp
  audio/MusicServiceTests.cpp
)
