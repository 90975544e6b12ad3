# Sources of the engine's data module: the type registry and the JSON binding.
list(APPEND ENGINE_SOURCES
  data/DateTime.cpp
  data/JsonCodec.cpp
  data/JsonContext.cpp
  data/JsonParser.cpp
  data/JsonSerializer.cpp
  data/TypeInfo.cpp
  data/TypeRegistry.cpp
)
