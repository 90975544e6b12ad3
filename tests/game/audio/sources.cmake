# Tests of the game's sound, music and language settings and the services that choose what is heard.
list(APPEND GAME_TEST_SOURCES
  audio/AudioSettingsTests.cpp
  audio/LevelAudioTests.cpp
)
