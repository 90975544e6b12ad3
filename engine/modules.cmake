# The engine's modules, one folder each with its own sources.cmake, in build order. The library and
# its tests read this one list; tests/engine/<module>/sources.cmake lists a module's tests.
set(ENGINE_MODULES
  core
  math
  loop
  tasks
  streams
  bus
  scene
  di
  data
  platform
  text
  tweens
  render
  input
  physics
  ui
  audio
  effects
  animation
  content
  assets
  localization
)
