# Sources of the engine's render module: headless rendering data (sprites, textures, shaders, materials,
# renderers), the orthographic camera with its virtual-camera stand-ins, and the debug-line
# recorder.
list(APPEND ENGINE_SOURCES
  render/Camera.cpp
  render/DebugLines.cpp
  render/Material.cpp
  render/Renderer.cpp
  render/Shader.cpp
  render/ShaderLibrary.cpp
  render/ShaderProperties.cpp
  render/Sprite.cpp
  render/SpriteRenderer.cpp
  render/Texture.cpp
  render/TrailRenderer.cpp
  render/VirtualCamera.cpp
)
