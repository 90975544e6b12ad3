# Tests of the engine's platform module.
list(APPEND ENGINE_TEST_SOURCES
  platform/ApplicationTests.cpp
  platform/FileSystemTests.cpp
  platform/HttpClientTests.cpp
  platform/PreferencesTests.cpp
  platform/ZipTests.cpp
)
