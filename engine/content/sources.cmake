# Sources of the engine's content module: component types for content, the scene and template
# format, references by path and by address, building and cloning objects.
list(APPEND ENGINE_SOURCES
  content/ComponentTypes.cpp
  content/ContentBuilder.cpp
  content/ContentError.cpp
  content/ContentJsonContext.cpp
  content/ContentModel.cpp
  content/ContentParser.cpp
  content/ObjectPath.cpp
)
