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