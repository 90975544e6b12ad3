# Tests of the engine's content module. They read the sample content under content/.
set(CONTENT_TEST_SOURCES
  content/ContentBuildTests.cpp
  content/EngineTypesTests.cpp
)
list(APPEND ENGINE_TEST_SOURCES ${CONTENT_TEST_SOURCES})
set_source_files_properties(${CONTENT_TEST_SOURCES} PROPERTIES
  COMPILE_DEFINITIONS "QUORVANE_CONTENT_DIR=\"${CMAKE_SOURCE_DIR}/content\"")
