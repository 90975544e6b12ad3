# Sources of the analytics' contract as the levels and their windows call it, and the null
# implementation the game runs on until the analytics are built.
list(APPEND GAME_SOURCES
  integrations/NullGameAnalyticsService.cpp
)
