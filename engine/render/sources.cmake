# Sources of the engine's render module: headless rendering data (sprites, textures, materials,
# renderers) and the orthographic camera with its virtual-camera stand-ins.
list(APPEND ENGINE_SOURCES
  render/Camera.cpp
  render/Material.cpp
  render/Renderer.cpp
  render/ShaderProperties.cpp
  render/Sprite.cpp
  render/SpriteRenderer.cpp
  render/Texture.cpp
  render/TrailRenderer.cpp
  render/VirtualCamera.cpp
)
