# Sources of the game's logging facade and its engine sink.
list(APPEND FRAMEWORK_SOURCES
  logging/EngineLoggerImplementation.cpp
  logging/Log.cpp
)
