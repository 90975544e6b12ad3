# Sources of the document-interface components and their localisation.
list(APPEND GAME_SOURCES
  ui/common/document/DocumentButtonView.cpp
  ui/common/document/DocumentExtensions.cpp
  ui/common/document/DocumentLocalization.cpp
  ui/common/document/DocumentTypes.cpp
  ui/common/document/UILayout.cpp
)
