# Sources of the interactive objects and their states; only interfaces so far.
list(APPEND GAME_SOURCES
)
