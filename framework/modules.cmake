# The framework's folders, one each with its own sources.cmake. The library and its tests read this
# one list; tests/framework/<folder>/sources.cmake lists a folder's tests.
set(FRAMEWORK_MODULES
  core
  logging
  state-machine
  pools
  extensions
  assets
  time
  services
  components
  windows
  app-services
  audio
  effects
  platform
  analytics
)
