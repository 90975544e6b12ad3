# Sources of the scene-hierarchy queries, the scene-object key and the click listener.
list(APPEND FRAMEWORK_SOURCES
  extensions/SceneObjectExtensions.cpp
)
