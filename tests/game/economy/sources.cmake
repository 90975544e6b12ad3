# Tests of the economy's contracts: the level reward's multiplied items.
list(APPEND GAME_TEST_SOURCES
  economy/LevelRewardTests.cpp
)
