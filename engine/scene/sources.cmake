# Sources of the engine's scene module: scenes, scene objects, components, transforms.
list(APPEND ENGINE_SOURCES
  scene/Component.cpp
  scene/ComponentList.cpp
  scene/RectTransform.cpp
  scene/Scene.cpp
  scene/SceneManager.cpp
  scene/SceneObject.cpp
  scene/Transform.cpp
)
