# Sources of the economy's contracts as the levels and their windows use them (lives, boosters,
# level rewards, the level's booster effects and timed boosters) and the null implementations the
# game runs on until the economy is built.
list(APPEND GAME_SOURCES
  economy/ILevelRewardService.cpp
  economy/NullBoosterService.cpp
  economy/NullCoreGameBoosterHandlerService.cpp
  economy/NullCoreTimeBoosterController.cpp
  economy/NullLevelRewardService.cpp
  economy/NullLifeService.cpp
)
