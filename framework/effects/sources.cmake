# Sources of the framework's effects folder.
list(APPEND FRAMEWORK_SOURCES
  effects/PositionProviders.cpp
  effects/VFXPlayableController.cpp
  effects/VFXService.cpp
)
