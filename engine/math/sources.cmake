# Sources of the engine's math module: vectors, quaternion, colour, bounds, rect and float helpers.
list(APPEND ENGINE_SOURCES
  math/Bounds.cpp
  math/Mathf.cpp
  math/Quaternion.cpp
  math/Vector2.cpp
  math/Vector3.cpp
)
