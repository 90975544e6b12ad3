# Sources of the platform services: platform and player information, social and event signals,
# and the web portal bridge's reading.
list(APPEND FRAMEWORK_SOURCES
  platform/DummyPlatformServices.cpp
  platform/PlatformInfoService.cpp
  platform/PlaygamaExtensions.cpp
)
