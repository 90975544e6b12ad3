# Sources of the scene-hierarchy queries, the scene-object key and the click listener, and of the
# small shared operations: random choice, duration texts, bounds, values, scroll snapping and
# awaited tweens.
list(APPEND FRAMEWORK_SOURCES
  extensions/SceneObjectExtensions.cpp
  extensions/BoundsExtensions.cpp
  extensions/DateTimeExtensions.cpp
  extensions/RandomExtensions.cpp
  extensions/ScrollViewExtensions.cpp
  extensions/TweenTaskExtensions.cpp
  extensions/ValueExtensions.cpp
)
