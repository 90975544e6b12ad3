list(APPEND GAME_TEST_SOURCES
  start-up/ui/document/DocumentLocalizationTests.cpp
  start-up/ui/document/DocumentViewTests.cpp
)
