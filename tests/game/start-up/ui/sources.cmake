# Tests of the game's shared canvas widgets.
list(APPEND GAME_TEST_SOURCES
  start-up/ui/ButtonViewTests.cpp
  start-up/ui/ButtonWidgetsTests.cpp
  start-up/ui/PanelWidgetsTests.cpp
  start-up/ui/WidgetTypesTests.cpp
)
