# Sources of the shared canvas widgets: buttons and their click streams, the screen layouts' base, faders, tooltips and small layout helpers.
list(APPEND GAME_SOURCES
  ui/common/ButtonClicks.cpp
  ui/common/ButtonToggle.cpp
  ui/common/ButtonView.cpp
  ui/common/ButtonViewExtension.cpp
  ui/common/HideNonLocalizedImage.cpp
  ui/common/ImageExtensions.cpp
  ui/common/LayoutAnimator.cpp
  ui/common/MultiImageButton.cpp
  ui/common/ScreenLayout.cpp
  ui/common/UIAspectRatioLimiter.cpp
  ui/common/UIBaseButton.cpp
  ui/common/UIBlurController.cpp
  ui/common/UIFader.cpp
  ui/common/UIGenericTooltip.cpp
  ui/common/WidgetTypes.cpp
)
