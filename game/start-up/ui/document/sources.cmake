# Sources of the document-interface components: localised labels, button clicks, element streams
# and tweens, the layout over one document, and their registration for content.
list(APPEND GAME_SOURCES
  start-up/ui/document/DocumentButtonView.cpp
  start-up/ui/document/DocumentExtensions.cpp
  start-up/ui/document/DocumentLocalization.cpp
  start-up/ui/document/DocumentTypes.cpp
  start-up/ui/document/UILayout.cpp
)
