# Sources of the engine's platform module: application and device information, files, paths,
# preferences, HTTP and zip.
list(APPEND ENGINE_SOURCES
  platform/Application.cpp
  platform/FileSystem.cpp
  platform/Guid.cpp
  platform/HttpClient.cpp
  platform/Path.cpp
  platform/Preferences.cpp
  platform/Zip.cpp
)
# The build's application version reaches the engine here only, as a definition of the one file
# that reports it.
set_property(SOURCE platform/Application.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QUORVANE_APP_VERSION="${QUORVANE_APP_VERSION}")
