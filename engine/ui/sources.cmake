# Sources of the engine's ui module: the canvas user interface and, under document/, the document
# user interface.
list(APPEND ENGINE_SOURCES
  ui/Button.cpp
  ui/Canvas.cpp
  ui/CanvasGroup.cpp
  ui/CanvasRaycast.cpp
  ui/EventSystem.cpp
  ui/Graphic.cpp
  ui/Image.cpp
  ui/LayoutGroup.cpp
  ui/LayoutRebuilder.cpp
  ui/ScrollRect.cpp
  ui/ScrollSnapList.cpp
  ui/Selectable.cpp
  ui/TextLabel.cpp
  ui/document/TextElements.cpp
  ui/document/UIDocument.cpp
  ui/document/VisualElement.cpp
)
