# Tests of the document-interface components and their localisation.
list(APPEND GAME_TEST_SOURCES
  ui/common/document/DocumentLocalizationTests.cpp
  ui/common/document/DocumentViewTests.cpp
)
