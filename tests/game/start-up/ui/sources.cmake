# Tests of the game's shared canvas widgets.
list(APPEND GAME_TEST_SOURCES
  start-up/ui/ButtonViewTests.cpp
)
