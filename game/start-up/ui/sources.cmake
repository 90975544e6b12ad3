# Sources of the game's shared canvas widgets: buttons and their click streams, the screen layouts'
# base, faders, tooltips and the small layout helpers every scene's windows are built from.
list(APPEND GAME_SOURCES
  start-up/ui/ButtonClicks.cpp
  start-up/ui/ButtonView.cpp
  start-up/ui/ButtonViewExtension.cpp
  start-up/ui/WidgetTypes.cpp
)
