list(APPEND GAME_TEST_SOURCES
  content/ShippedContentTests.cpp
)
