# Sources of the game's sound, music and language settings and the services that choose what is heard.
list(APPEND GAME_SOURCES
  audio/AmbientAudioService.cpp
  audio/AudioMixerRouting.cpp
  audio/CoreGameAudioService.cpp
  audio/CustomLocaleSelector.cpp
  audio/GameplayMusicService.cpp
  audio/MapMusicService.cpp
  audio/SettingsService.cpp
  audio/UIAudioService.cpp
)
