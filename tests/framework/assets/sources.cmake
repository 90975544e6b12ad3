# Tests of the asset handles.
list(APPEND FRAMEWORK_TEST_SOURCES
  assets/AssetHandleTests.cpp
)
