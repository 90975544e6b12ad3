# Tests of the engine's data module.
list(APPEND ENGINE_TEST_SOURCES
  data/DataValueTests.cpp
  data/JsonParserTests.cpp
  data/SettingsJsonTests.cpp
  data/TypedJsonTests.cpp
)
