# Tests of the engine's assets module. They read the sample content under content/.
set(ASSETS_TEST_SOURCES
  assets/AssetSystemTests.cpp
  assets/AudioAssetTests.cpp
  assets/ContentValidationTests.cpp
  assets/SceneLoadTests.cpp
)
list(APPEND ENGINE_TEST_SOURCES ${ASSETS_TEST_SOURCES})
set_source_files_properties(${ASSETS_TEST_SOURCES} PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_CONTENT_DIR=\"${CMAKE_SOURCE_DIR}/content\"")
