# The game's areas, one folder each with its own sources.cmake. The library and its tests read
# this one list; tests/game/<area>/sources.cmake lists an area's tests.
set(GAME_AREAS
  data
  common
  save
  level
  scenes
  audio
  map
  entities
  economy
  integrations
  ui/common
  ui/common/document
  ui/root
  ui/level
  dev-tools
  scopes
  start-up
)
