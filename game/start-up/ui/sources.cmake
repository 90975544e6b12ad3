# Sources of the game's shared canvas widgets: buttons and their click streams, the screen layouts'
# base, faders, tooltips, the small layout helpers every scene's windows are built from, and the
# image that waits for its localized sprite.
list(APPEND GAME_SOURCES
  start-up/ui/ButtonClicks.cpp
  start-up/ui/ButtonToggle.cpp
  start-up/ui/ButtonView.cpp
  start-up/ui/ButtonViewExtension.cpp
  start-up/ui/HideNonLocalizedImage.cpp
  start-up/ui/ImageExtensions.cpp
  start-up/ui/LayoutAnimator.cpp
  start-up/ui/MultiImageButton.cpp
  start-up/ui/UIAspectRatioLimiter.cpp
  start-up/ui/UIBaseButton.cpp
  start-up/ui/UIBlurController.cpp
  start-up/ui/UIFader.cpp
  start-up/ui/UIGenericTooltip.cpp
  start-up/ui/WidgetTypes.cpp
)
