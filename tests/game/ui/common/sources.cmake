# Tests of the shared canvas widgets: buttons and their click streams, the screen layouts' base, faders, tooltips and small layout helpers.
list(APPEND GAME_TEST_SOURCES
  ui/common/ButtonViewTests.cpp
  ui/common/ButtonWidgetsTests.cpp
  ui/common/PanelWidgetsTests.cpp
  ui/common/WidgetTypesTests.cpp
)
